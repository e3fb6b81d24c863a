#pragma once
// libepoxy must come before anything else that touches GL headers.
#include <epoxy/gl.h>
