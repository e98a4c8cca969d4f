#pragma once
// Runs the real application headless on the virtual clock, with a fresh user data folder.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "G.h"
#include "app/Main.h"
#include "framework/scenes/SceneManager.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine2D.h"
#include "platform/scene/SceneNode.h"

namespace e2e {

// A temporary folder that goes with the object.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cinderhold-e2e-XXXXXX").string();
        char* made = mkdtemp(pattern.data());
        if (!made)
            throw std::runtime_error("no temporary folder");
        path = made;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

// Points the user data folder (where the save store lives) at a folder.
inline void useDataHome(const std::filesystem::path& folder) {
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    setenv("HOME", folder.c_str(), 1);
}

inline std::string bakedDataFolder() {
    return CINDERHOLD_DATA_DIR;
}

class AppRun {
public:
    static constexpr int FRAME_MS = 16;

    explicit AppRun(int width = 960, int height = 640, std::string dataFolder = bakedDataFolder()) {
        platform::RuntimeOptions options;
        options.headless = true;
        options.windowed = true;
        options.width = width;
        options.height = height;
        runtime = std::make_unique<platform::Runtime>(options);
        runtime->setStartupRandom(0);
        runtime->setDataFolder(std::move(dataFolder));
        main = std::make_unique<Main>(*runtime);
    }
    ~AppRun() {
        main.reset();
        runtime.reset();
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime->advanceFrame(FRAME_MS);
    }
    // Frames until the condition holds; false when it does not within the time.
    bool until(const std::function<bool()>& condition, int maxMs = 10000) {
        for (int t = 0; t <= maxMs; t += FRAME_MS) {
            if (condition())
                return true;
            runtime->advanceFrame(FRAME_MS);
        }
        return condition();
    }
    BaseScene* scene() const { return G::scenes() ? G::scenes()->current() : nullptr; }

    platform::SceneNode* find(const std::string& name) const { return find(runtime->engine().root(), name); }
    static platform::SceneNode* find(platform::SceneNode& from, const std::string& name) {
        if (from.name == name && !from.isDisposed())
            return &from;
        for (std::size_t i = 0; i < from.numChildren(); ++i) {
            if (auto* hit = find(*from.childAt(i), name))
                return hit;
        }
        return nullptr;
    }

    // Where a world point of the screen camera lies in window pixels.
    void toScreen(float wx, float wy, float& sx, float& sy) const {
        const platform::Camera* camera = main->screenCamera();
        camera->worldToScreen().apply(wx, wy, sx, sy);
    }
    void tapWorld(float wx, float wy) {
        float sx = 0, sy = 0;
        toScreen(wx, wy, sx, sy);
        runtime->pointerDown(sx, sy);
        runtime->pointerUp(sx, sy);
        frames(1);
    }
    void tapNode(const platform::SceneNode& node) { tapWorld(node.worldX(), node.worldY()); }

    std::unique_ptr<platform::Runtime> runtime;
    std::unique_ptr<Main> main;
};

}  // namespace e2e
