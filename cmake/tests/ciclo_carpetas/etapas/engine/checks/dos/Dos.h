#pragma once

#include "../../listings/tres/Tres.h"
