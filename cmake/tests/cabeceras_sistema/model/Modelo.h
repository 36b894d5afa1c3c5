#pragma once
#include <cstdio>
#include <dlfcn.h>
