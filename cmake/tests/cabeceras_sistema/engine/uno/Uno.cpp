#include "platform/base/Sistema.h"
#include <vector>
// #include <fcntl.h> is only said here
  #  include <sys/stat.h>
