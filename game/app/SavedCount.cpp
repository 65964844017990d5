/*
 * Adds a reward to a stored count: a saved -5 plus 3 is stored as 3.
 */
#include "app/SavedCount.h"

#include "app/Saturating.h"

#include <algorithm>

void addToSaved(kestrel::Settings& st, const char* key, int n) {
    st.setInt(key, saturating::add(std::max(0, st.getInt(key)), n));
}
