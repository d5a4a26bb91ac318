#include "road/core/controller/tests/controller_test_support.h"
