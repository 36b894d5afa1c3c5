// Lignova, the calculation engine: a program without a main window, started
// by the main program with command-line switches.
#include "engine/shell/Arranque.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> argumentos(argv + (argc > 0 ? 1 : 0), argv + argc);
    return motor::Principal::Main(argumentos);
}
