#include "G.h"
