// QuillarW: the CAD program, on the drawing named by its one argument.
#include "cad/editor/Principal.h"

int main(int argc, char** argv) { return cad::QuillarMain(argc, argv); }
