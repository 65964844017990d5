#pragma once
// Reading a table of enemy-kind rows: its check (at compile time for the shipped table), lookup by
// class name, and the animation files and body-box lists the battle builds from it. Every function
// takes the rows, so a test can run them over the shipped table with a trial row added.
#include "enemies/EnemyKindRow.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Null when the rows are a sound table, else what is wrong with them.
constexpr const char* enemyKindTableProblem(std::span<const EnemyKindRow> rows) {
    auto same = [](const char* a, const char* b) { return std::string_view(a) == std::string_view(b); };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const EnemyKindRow& r = rows[i];
        if (static_cast<std::size_t>(r.kind) != i) return "a row is not in its kind's place";
        if (!r.className || !*r.className || !r.animation || !*r.animation || !r.bodyBoxTexture)
            return "a row lacks a name, an animation or a body-box texture";
        if (r.sheets < 1) return "an animation has no sheet";
        if (r.bodyBoxList < 0 || r.bodyBoxList >= kBodyBoxListCount) return "a body-box list is out of range";
        if (r.healthEntry < kNoHealthEntry || r.healthEntry >= kHealthTableSize)
            return "a health entry is out of range";
        bool ownHealth = r.role == EnemyRole::boss || r.role == EnemyRole::minion;
        if (ownHealth != (r.healthEntry == kNoHealthEntry))
            return "only bosses and minions go without a health entry";
        for (std::size_t j = 0; j < i; ++j) {
            const EnemyKindRow& o = rows[j];
            if (same(r.className, o.className)) return "two rows have one class name";
            if (r.bodyBoxList == o.bodyBoxList && !same(r.bodyBoxTexture, o.bodyBoxTexture))
                return "a body-box list is built from two textures";
            if (same(r.animation, o.animation) && r.sheets != o.sheets)
                return "an animation file has two sheet counts";
        }
    }
    return nullptr;
}

// The shipped rows with one more at the end: how a test tries a kind that is not shipped.
template <std::size_t N>
constexpr std::array<EnemyKindRow, N + 1> withRow(const std::array<EnemyKindRow, N>& rows,
                                                  const EnemyKindRow& extra) {
    std::array<EnemyKindRow, N + 1> all{};
    for (std::size_t i = 0; i < N; ++i)
        all[i] = rows[i];
    all[N] = extra;
    return all;
}

// Null when no row has that class name.
const EnemyKindRow* findEnemyKind(std::span<const EnemyKindRow> rows, std::string_view className);

struct EnemyAnimationSheet {
    std::string base; // "VDRX_Enemy_New1_Animation"
    int sheet = 0;
};
// Every animation file of the rows once, each with all its sheets, in the order of the numbers in
// their names ("New24" before "New24_Car" before "New26").
std::vector<EnemyAnimationSheet> enemyAnimationSheets(std::span<const EnemyKindRow> rows);

struct BodyBoxSource {
    int list = 0;
    const char* texture = nullptr;
};
// Each body-box list the rows use, once, by list index.
std::vector<BodyBoxSource> bodyBoxSources(std::span<const EnemyKindRow> rows);
