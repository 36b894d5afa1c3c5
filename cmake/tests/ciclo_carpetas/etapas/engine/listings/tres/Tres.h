#pragma once

#include "engine/impresion/Impresion.h"
