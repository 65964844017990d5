#pragma once
// Statistics tests start from the real first-run progress and can shadow any data file with a small
// one of their own, written to a folder searched before the assets.
#include "app_fixture.h"

#include "app/GameApplication.h"
#include "kestrel/settings.h"

#include <fstream>
#include <string>
#include <vector>

class StatsFixture : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        data_ = dir_ + "/data";
        std::filesystem::create_directories(data_);
        kestrel::files::setSearchRoots({data_, TRAVUN_ASSETS_DIR});
        GameApplication::initData();
    }
    void writeData(const std::string& name, const std::string& text) {
        std::ofstream(data_ + "/" + name) << text;
    }
    void setInt(const std::string& key, int v) { settings().setInt(key, v); }
    int getInt(const std::string& key) { return settings().getInt(key); }
    void setLevels(int gun, int l, int c, int r) {
        setInt(std::to_string(gun) + "_L", l);
        setInt(std::to_string(gun) + "_C", c);
        setInt(std::to_string(gun) + "_R", r);
    }
    std::vector<int> levels(int gun) {
        return {getInt(std::to_string(gun) + "_L"), getInt(std::to_string(gun) + "_C"),
                getInt(std::to_string(gun) + "_R")};
    }
    // Every stored value as text, to show that a refused operation wrote nothing.
    std::vector<std::string> snapshot() {
        std::vector<std::string> out;
        for (const auto& e : settings().all())
            out.push_back(e.key + "=" + std::to_string(static_cast<int>(e.type)) + ":" + std::to_string(e.i) +
                          "/" + std::to_string(e.b) + "/" + std::to_string(e.f) + "/" + e.s);
        return out;
    }
    std::string data_;
};
