#pragma once

// The code page routines live in their own QtCore-only library, so the model
// can use them without the widgets of this folder.
#include "platform/codepage/codepage.h"
