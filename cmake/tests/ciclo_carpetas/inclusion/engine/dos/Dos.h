#pragma once

#include "engine/libre/Libre.h"
