// The revision comes from the structure model, which writes it as REVISION
// into every structure file. Kept apart from the exports because the model
// declares a function of the same name with C++ linkage.
#include "model/Registro.h"

namespace ferrisca {
int Revision() { return ::DaVersionFerriscaDLL(); }
}  // namespace ferrisca
