// Shared libraries opened at run time, with each function bound by name at
// its first call, and the program's own folder.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace plataforma {

// A library that cannot be opened or a function it does not have.
class ErrorBiblioteca : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Biblioteca {
public:
    // Names the library; it is opened at the first use.
    explicit Biblioteca(std::filesystem::path ruta) : ruta_(std::move(ruta)) {}
    ~Biblioteca();
    Biblioteca(const Biblioteca&) = delete;
    Biblioteca& operator=(const Biblioteca&) = delete;

    const std::filesystem::path& Ruta() const { return ruta_; }
    // Opens the library now (nothing when already open); ErrorBiblioteca when it cannot.
    void Abre();
    // The address of an exported symbol; ErrorBiblioteca when the library or the symbol is missing.
    void* Simbolo(const std::string& nombre);

private:
    std::filesystem::path ruta_;
    void* manejador_ = nullptr;
};

template <class Firma>
class FuncionDiferida;

// A function of a library, looked up at its first call and kept from then on.
template <class R, class... A>
class FuncionDiferida<R(A...)> {
public:
    FuncionDiferida(Biblioteca& biblioteca, std::string nombre) : biblioteca_(biblioteca), nombre_(std::move(nombre)) {}
    const std::string& Nombre() const { return nombre_; }
    R operator()(A... argumentos) {
        if (!funcion_) funcion_ = reinterpret_cast<R (*)(A...)>(biblioteca_.Simbolo(nombre_));
        return funcion_(argumentos...);
    }

private:
    Biblioteca& biblioteca_;
    std::string nombre_;
    R (*funcion_)(A...) = nullptr;
};

// The folder of the running executable, ending in "/"; std::runtime_error when /proc cannot tell it.
std::string CarpetaPrograma();

// Where a user's own data goes when the program folder cannot take it:
// $XDG_DATA_HOME/lignova/ (an absolute value only), else ~/.local/share/lignova/;
// ends in "/". std::runtime_error when neither HOME nor XDG_DATA_HOME tells it.
std::string CarpetaDatosUsuario();

// True when `carpeta` is an existing folder in which this process can create
// a file (tried for real: permission bits say nothing to root or to a
// read-only mount).
bool CarpetaEscribible(const std::filesystem::path& carpeta);

}  // namespace plataforma
