// What the model asks of the section tables: whether a series exists and the
// dimensions of one of its sizes. The tables (TTodasLasTablas) answer through
// this interface, so the model does not depend on how they are stored.
#pragma once

#include <optional>

class ConsultaSecciones {
public:
    virtual ~ConsultaSecciones() = default;
    // A section table with that number exists.
    virtual bool ExisteTabla(int tipo) const = 0;
    // Depth h and width b (mm) of size `tamano` (row from 0) of table `tipo`;
    // nullopt when the table or the size does not exist.
    virtual std::optional<float> CantoPerfil(int tipo, int tamano) const = 0;
    virtual std::optional<float> AnchoPerfil(int tipo, int tamano) const = 0;
};
