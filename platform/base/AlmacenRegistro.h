// The registry store: a file-backed tree of keys holding typed values (text,
// integer, binary), in place of the Windows registry. Key paths use the
// system's names with backslashes ("Software\Ferrisca\Configuraciones"); a
// leading backslash is ignored and names match without regard to case.
//
// The file is $FERRISCA_REGISTRO when set, else $XDG_CONFIG_HOME/ferrisca/registro
// (~/.config/ferrisca/registro). Every operation re-reads the file, so two
// processes that use the store in turn see each other's writes; every write
// replaces the file atomically (write, fsync, rename) under an advisory lock.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace plataforma {

enum class TipoValorRegistro : int { Texto = 1, Entero = 4, Binario = 3 };

// A read of the wrong kind of value, or a store file that cannot be written.
class ErrorRegistro : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AlmacenRegistro {
public:
    // The store at its default place.
    AlmacenRegistro();
    explicit AlmacenRegistro(std::filesystem::path fichero);
    static std::filesystem::path RutaPorDefecto();
    // Why the store at its default place cannot be read and written, naming
    // the file and the reason ("… es una carpeta"); empty when it can be used.
    static std::string MotivoNoUtilizable();
    const std::filesystem::path& Fichero() const { return fichero_; }
    // True when the file holds lines that cannot be read. What can be read is
    // still used; the next write keeps the damaged file as Fichero() + ".danado".
    bool Danado() const;

    // Reads: nullopt when the key or value is missing; ErrorRegistro when the
    // value exists with another kind.
    std::optional<std::string> LeeTexto(const std::string& clave, const std::string& nombre) const;
    std::optional<std::int32_t> LeeEntero(const std::string& clave, const std::string& nombre) const;
    std::optional<std::string> LeeBinario(const std::string& clave, const std::string& nombre) const;
    std::optional<TipoValorRegistro> TipoValor(const std::string& clave, const std::string& nombre) const;

    // Writes create the key path when missing.
    void EscribeTexto(const std::string& clave, const std::string& nombre, const std::string& valor);
    void EscribeEntero(const std::string& clave, const std::string& nombre, std::int32_t valor);
    void EscribeBinario(const std::string& clave, const std::string& nombre, const std::string& bytes);

    bool ExisteClave(const std::string& clave) const;
    bool ExisteValor(const std::string& clave, const std::string& nombre) const;
    void CreaClave(const std::string& clave);
    // Return false when there was nothing to delete; a key is deleted with its subkeys.
    bool BorraValor(const std::string& clave, const std::string& nombre);
    bool BorraClave(const std::string& clave);
    // Names as first written, in the order they were created.
    std::vector<std::string> NombresValores(const std::string& clave) const;
    std::vector<std::string> SubClaves(const std::string& clave) const;

private:
    std::filesystem::path fichero_;
};

}  // namespace plataforma
