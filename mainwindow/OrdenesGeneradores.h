// The main window's structure generators: "Generador de Tipologías",
// "Compositor de Estructuras", "Modelos Constructivos" and "Abrir Copia de Fichero".
#pragma once

class TFerriscaPrincipalFormulario;

// Connects the four actions of the window to the commands below.
void ConectaOrdenesGeneradores(TFerriscaPrincipalFormulario& v);

void GeneradorTipologiasActionExecute(TFerriscaPrincipalFormulario& v);
void CompositorEstructurasActionExecute(TFerriscaPrincipalFormulario& v);
void GeneradorModelosConstructivosActionExecute(TFerriscaPrincipalFormulario& v);
void AbrirCopiaFicheroActionExecute(TFerriscaPrincipalFormulario& v);
