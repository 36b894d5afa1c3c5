#pragma once

#include "engine/dos/Dos.h"
