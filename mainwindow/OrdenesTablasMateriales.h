// The main window's "Editar materiales" and "Editar tablas de perfiles". Both
// write into the tables folder of the folder layout, which the engine reads
// at its next calculation.
#pragma once

class QWidget;
class TTodosLosMateriales;
class TTodasLasTablas;
class TUnidades;

// The material editor on the program's library, stresses in the unit system
// in force; true when the library changed and MATERIAL.DAT was written.
bool OrdenEditaMateriales(QWidget* ventana, TTodosLosMateriales& materiales, const TUnidades& unidades);
// The table selection dialog; the set is read again from the folder afterwards.
void OrdenEditaTablas(QWidget* ventana, TTodasLasTablas& tablas);
