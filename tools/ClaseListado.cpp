/*
 * Gathers tagged text in actual_ until a closing tag moves it into lineas_. Line feeds inside
 * written text go through the same line end as an explicit call.
 */
#include "tools/ClaseListado.h"

#include "platform/base/FormatoNumero.h"

#include <charconv>

namespace {
std::string Entero(long long n) {
    // The lowest long long takes 20 characters, so the conversion cannot run out of room.
    char cifras[24];
    const auto r = std::to_chars(cifras, cifras + sizeof cifras, n);
    return std::string(cifras, r.ptr);
}
}  // namespace

void TClaseListado::TerminaLinea(const char* fin) {
    actual_ += fin;
    lineas_.push_back(std::move(actual_));
    // A moved-from string has an unspecified value, so it is emptied before the next line starts.
    actual_.clear();
}

void TClaseListado::NuevaLinea() { TerminaLinea("<LINEA>"); }
void TClaseListado::NuevaPagina() { TerminaLinea("<PAGINA>"); }

void TClaseListado::Estilo(int n) { actual_ += "<ESTILO:" + Entero(n) + ">"; }
void TClaseListado::Tabula(int n) { actual_ += "<TABULA:" + Entero(n) + ">"; }

void TClaseListado::Escribe(const std::string& texto) {
    std::size_t desde = 0;
    for (auto lf = texto.find('\n'); lf != std::string::npos; lf = texto.find('\n', desde)) {
        actual_.append(texto, desde, lf - desde);
        NuevaLinea();
        desde = lf + 1;
    }
    // The tail stays open: "a\nb" finishes a line with "a" and leaves "b" as the current one.
    actual_.append(texto, desde, std::string::npos);
}

void TClaseListado::EscribeReal(float valor) {
    Escribe(plataforma::FormateaNumeroUsuario("0.###", static_cast<double>(valor)));
}

void TClaseListado::EscribeEntero(long long valor) { Escribe(Entero(valor)); }

void TClaseListado::InsertaAlPrincipio(const TClaseListado& otro) {
    std::vector<std::string> delante = otro.lineas_;  // a copy: the other may be this one
    lineas_.insert(lineas_.begin(), delante.begin(), delante.end());
}
