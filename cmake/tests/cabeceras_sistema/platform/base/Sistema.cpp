/*
 * Includes two POSIX system headers and declares Abre.
 */
#include <unistd.h>
#include <sys/file.h>
int Abre();
