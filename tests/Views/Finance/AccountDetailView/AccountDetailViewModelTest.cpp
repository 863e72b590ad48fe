#include <gtest/gtest.h>

#include "AccountDetailFixture.h"
