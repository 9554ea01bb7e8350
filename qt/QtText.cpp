#include "qt/QtText.h"
