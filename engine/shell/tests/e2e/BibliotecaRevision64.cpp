// A library of an older revision: the engine must refuse it before anything else.
extern "C" int DaVersionFerriscaDLL() { return 64; }
