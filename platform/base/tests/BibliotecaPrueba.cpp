// A library for the loader's tests: two functions exported by name.
extern "C" int SumaPrueba(int a, int b) { return a + b; }
extern "C" const char* NombrePrueba() { return "BibliotecaPrueba"; }
