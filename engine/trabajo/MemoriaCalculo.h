// What a run's stages keep of the files they read over and over (a section
// table that every bar asks for): it belongs to the run's context, so that a
// later run in the same process reads the files again instead of taking what
// an earlier one kept. Each object's type is private to the unit that fills
// it (or to the two stages that hand it on): a stage clears only what it
// fills, and says why where it does.
#pragma once

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace motor {

class MemoriaCalculo {
public:
    // The run's one object of type T, made at its first use.
    template <class T> T& De() {
        std::shared_ptr<void>& p = objetos_[std::type_index(typeid(T))];
        if (!p) p = std::make_shared<T>();
        return *static_cast<T*>(p.get());
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> objetos_;
};

}  // namespace motor
