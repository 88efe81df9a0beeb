#pragma once

// The colours and the font live below the editor and the modulation view, which both paint with them.
#include "Palette.h"
