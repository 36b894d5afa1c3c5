// The listing builder of the main program: finished markup lines (see
// CONVERSOR_SIM_RTF.h) plus the line being built. Its owner saves the lines as
// a .sim file or merges them into one. Text is code page 1252.
#pragma once

#include <string>
#include <vector>

class TClaseListado {
public:
    // Ends the current line with "<LINEA>" / "<PAGINA>" and adds it to the lines.
    void NuevaLinea();
    void NuevaPagina();
    void Estilo(int n);
    void EstiloGrande() { Estilo(1); }
    void EstiloMedio() { Estilo(2); }
    void EstiloPequeno() { Estilo(3); }
    void Tabula(int n);
    // Appends the text; each line feed in it ends the line there.
    void Escribe(const std::string& texto);
    // The value as "0.###" with the user's decimal separator.
    void EscribeReal(float valor);
    void EscribeEntero(long long valor);
    // The other builder's finished lines go in front of this one's; both
    // current lines stay as they are.
    void InsertaAlPrincipio(const TClaseListado& otro);

    std::vector<std::string>& Lineas() { return lineas_; }
    const std::vector<std::string>& Lineas() const { return lineas_; }
    const std::string& LineaActual() const { return actual_; }

private:
    void TerminaLinea(const char* fin);

    std::vector<std::string> lineas_;
    std::string actual_;
};
