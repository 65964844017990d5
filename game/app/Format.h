#pragma once
// Text from a printf pattern with one or two integers: picture, sound and settings-key names such as
// "wholeGun/gunIcon_%d.png" or "starLevel_%d_%d".
#include <string>

std::string fmt(const char* pattern, int a);
std::string fmt(const char* pattern, int a, int b);
