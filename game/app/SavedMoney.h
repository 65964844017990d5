#pragma once
// The saved money total as the game reads it: a damaged save's negative balance reads as 0.
int savedMoney();
