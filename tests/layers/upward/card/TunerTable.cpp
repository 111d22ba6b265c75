// ...and the table needing the tuner: neither can be built or tested without the other.
#include "card/Tuner.h"
