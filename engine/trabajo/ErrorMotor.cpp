/*
 * Builds the engine's failure report from its separate fields and turns failed system calls into
 * such failures. The finished text is cached in the object, so what() only hands out a pointer,
 * and Compone has to run again whenever a field it reads changes. The constructor composes once
 * without a cause; ConCausaDe and FalloEnRuta add one afterwards and recompose.
 */
#include "engine/trabajo/ErrorMotor.h"

#include "platform/base/MotivoSistema.h"
#include "platform/base/Texto1252.h"

#include <cerrno>
#include <filesystem>

namespace motor {

namespace {
// Integers in the report carry a leading blank when not negative.
std::string ConBlanco(long long v) { return (v >= 0 ? " " : "") + std::to_string(v); }
}  // namespace

ErrorMotor::ErrorMotor(std::string modulo_, int16_t numero_, int32_t linea_, int32_t barra_,
                       std::string programa_)
    : programa(std::move(programa_)), modulo(std::move(modulo_)), numero(numero_), linea(linea_), barra(barra_) {
    Compone();
}

// A cause already held here wins over that of `x`. The result refers to this same object, so it
// must be thrown or moved from before the temporary dies.
ErrorMotor&& ErrorMotor::ConCausaDe(const ErrorMotor& x) && {
    if (causa.empty() && !x.causa.empty()) {
        causa = x.causa;
        Compone();
    }
    return std::move(*this);
}

void ErrorMotor::Compone() {
    std::string t;
    if (!programa.empty()) t += "Programa : " + programa + " ";
    // At this point `t` holds only the program text, so the label word is skipped when that text
    // already brought it.
    if (!modulo.empty()) {
        // "Módulo" in either code page: 0xF3 is ó in 1252, 0xA2 in the DOS page.
        if (t.find("Módulo") == std::string::npos && t.find("M\xA2" "dulo") == std::string::npos) t += "Módulo ";
        t += modulo + " ";
    }
    t += ". Error :" + ConBlanco(numero);
    // Every code keeps its plain reason beside it.
    switch (numero) {
        case 6: t += " (Un número no cabe en su campo)"; break;
        case 7: t += " (No hay memoria)"; break;
        case 9: t += " (Índice fuera de su tabla)"; break;
        case 23: t += " (Fichero no abierto)"; break;
        case 53: t += " (Fichero no existe)"; break;
        case 61: t += " (Disco lleno)"; break;
        case 62: t += " (Lectura más allá del final del fichero)"; break;
        case 63: t += " (Número de registro erróneo)"; break;
        case 70: t += " (Permiso denegado o fichero bloqueado)"; break;
        case 75: t += " (Error de acceso al fichero)"; break;
        case 76: t += " (Ruta no encontrada)"; break;
        default: break;
    }
    if (linea != 0) t += ". Línea del error :" + ConBlanco(linea);
    // Bar 0 is left out as well as -1, whereas a negative step above is still printed.
    if (barra > 0) t += ". Barra :" + ConBlanco(barra);
    texto_ = causa.empty() ? std::move(t) : causa + " (" + t + ")";
}

CodigoError CodigoDeSistema(int e, bool creando) {
    switch (e) {
        // When creating, a missing file is no failure in itself, so ENOENT points to the folder:
        // code 76, against 53 when reading.
        case ENOENT: case ENOTDIR: return creando ? CodigoError::RutaNoEncontrada : CodigoError::FicheroNoExiste;
        case ENOSPC: case EDQUOT: case EFBIG: return CodigoError::DiscoLleno;
        case EACCES: case EPERM: case EBUSY: case ETXTBSY: case EROFS: return CodigoError::FicheroBloqueado;
        default: return CodigoError::ErrorAcceso;
    }
}

ErrorMotor FalloEnRuta(std::string modulo, const std::string& ruta, int e, bool escribiendo) {
    const std::string fichero = plataforma::DeUtf8(ruta);
    std::string carpeta = plataforma::DeUtf8(std::filesystem::path(ruta).parent_path().string());
    // The root folder already ends in a slash and must not get a second one; a bare file name
    // leaves the folder empty.
    if (!carpeta.empty() && carpeta.back() != '/') carpeta += '/';
    std::string haga;
    switch (e) {
        case ENOSPC: case EDQUOT: haga = "Libere espacio en la carpeta " + carpeta; break;
        // EFBIG shares code 61 with a full disk, but freeing space would not help, so its advice
        // differs.
        case EFBIG: haga = "Amplíe el límite de tamaño de fichero (ulimit -f)"; break;
        case EISDIR: case ENOTEMPTY: case EEXIST: haga = "Quite esa carpeta o cámbiele el nombre"; break;
        case EACCES: case EPERM: case EROFS:
            haga = escribiendo ? "Dé permiso de escritura en la carpeta " + carpeta : "Dé permiso de lectura del fichero";
            break;
        default: haga = "Compruebe el fichero y la carpeta " + carpeta; break;
    }
    ErrorMotor x(std::move(modulo), CodigoDeSistema(e, escribiendo));
    x.causa = std::string("No se ha podido ") + (escribiendo ? "grabar" : "leer") + " el fichero " + fichero + ": " +
              plataforma::MotivoSistema(e, escribiendo) + ". " + haga + " y vuelva a calcular.";
    // The constructor composed the text before the cause was set; without this call what() would
    // lack it.
    x.Compone();
    return x;
}

}  // namespace motor
