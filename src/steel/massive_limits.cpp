// Limit-strain hull and limiting strain planes of massive sections.
#include "steel/massive_limits.h"
