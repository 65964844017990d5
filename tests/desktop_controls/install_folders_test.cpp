// Where the program looks for its pictures: beside itself once installed (rendered ones first),
// the build tree's folders otherwise.
#include "GameInstall.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

TEST(InstallFolders, InstalledBesideTheProgramElseTheBuildTree) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("travun-prefix-" + std::to_string(::getpid()));
    fs::create_directories(root / "bin");
    EXPECT_TRUE(desktop::installedAssetRoots((root / "bin").string()).empty()) << "nothing installed yet";
    fs::create_directories(root / "share/travun/assets");
    const auto roots = desktop::installedAssetRoots((root / "bin").string());
    const fs::path share = fs::canonical(root / "share/travun");
    EXPECT_EQ(roots,
              (std::vector<std::string>{(share / "generated-assets").string(), (share / "assets").string()}));
    fs::remove_all(root);
}
