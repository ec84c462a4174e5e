#pragma once

#include "FakeStation.h"

#include <gtest/gtest.h>

// A test of the program on the fake platform.
class StationFixture : public ::testing::Test, public FakeStation { };
