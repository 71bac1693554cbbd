#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "app/Commands.h"
#include "app/FirstScene.h"
#include "app/PanelDemo.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/HeadlessRenderer.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Scenes.h"

namespace {

const char* kUsage =
    "usage: m3 render SCENE --out FILE.png [--level N] [--frames K]\n"
    "\n"
    "Runs the scene headless for K frames (default 60) and writes what it shows as a PNG of\n"
    "720 x 1280 pixels. With --level N the game scene of level N is shown instead of SCENE.\n"
    "The run uses a fresh profile and random seed 1, so the same command draws the same picture.\n"
    "\n"
    "Scenes: MainScene (the title screen), PanelDemo (developers: the panel frame, the mask and\n"
    "two stacked dialogs).\n";

struct RenderOptions {
    std::string scene;
    std::string out;
    int level = 0;
    int frames = 60;
};

int UsageError(const std::string& message) {
    std::fprintf(stderr, "m3 render: %s (see m3 render --help)\n", message.c_str());
    return kExitUsage;
}

// Returns an exit status when the arguments do not make a run.
std::optional<int> Parse(const std::vector<std::string>& args, RenderOptions& o) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        bool hasValue = i + 1 < args.size();
        if (a == "--out" || a == "--level" || a == "--frames") {
            if (!hasValue) return UsageError(a + " needs a value");
            const std::string& v = args[++i];
            if (a == "--out") {
                o.out = v;
            } else if (a == "--level") {
                auto n = ParseWholeNumber(v, 1);
                if (!n)
                    return UsageError("--level needs a level number of 1 or more, not '" + v + "'");
                o.level = *n;
            } else {
                auto n = ParseWholeNumber(v, 0);
                if (!n)
                    return UsageError("--frames needs a whole number of 0 or more, not '" + v +
                                      "'");
                o.frames = *n;
            }
        } else if (a.rfind("-", 0) == 0) {
            return UsageError("unknown option '" + a + "'");
        } else if (o.scene.empty()) {
            o.scene = a;
        } else {
            return UsageError("one scene only ('" + o.scene + "' and '" + a + "')");
        }
    }
    if (o.out.empty()) return UsageError("--out FILE.png is required");
    if (o.scene.empty() && o.level == 0) return UsageError("name a scene, or give --level N");
    if (o.level == 0 && !Scenes::IsRegistered(o.scene))
        return UsageError("unknown scene '" + o.scene + "'");
    return std::nullopt;
}

// A profile of its own for the run, so a screenshot never touches the player's progress.
class ScratchProfile {
  public:
    ScratchProfile() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "m3-render-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        dir_ = pattern;
        KeyValueStore::Open(dir_ + "/profile.db");
    }
    ~ScratchProfile() {
        KeyValueStore::Close();
        if (dir_.empty()) return;
        for (const char* suffix : {"", "-wal", "-shm"})
            std::remove((dir_ + "/profile.db" + suffix).c_str());
        rmdir(dir_.c_str());
    }
    bool ok() const { return !dir_.empty(); }

  private:
    std::string dir_;
};

int Render(const RenderOptions& o) {
    HeadlessBackend::Install();
    ScratchProfile profile;
    if (!profile.ok()) {
        std::fprintf(stderr, "m3 render: cannot make a temporary profile\n");
        return kExitFailed;
    }
    Random::Seed(1);
    HeadlessRenderer renderer;
    if (!renderer.error().empty()) {
        std::fprintf(stderr, "m3 render: %s\n", renderer.error().c_str());
        return kExitFailed;
    }
    if (o.level > 0)
        OpenLevel(o.level);
    else
        Scenes::LoadNow(o.scene);
    Engine::Step(o.frames);
    renderer.Draw(Renderer::Collect());
    if (!renderer.SavePng(o.out)) {
        std::fprintf(stderr, "m3 render: %s\n", renderer.error().c_str());
        return kExitFailed;
    }
    Engine::Reset();
    return 0;
}

}  // namespace

int RunRender(const std::vector<std::string>& args) {
    FirstScene::Register(OpenLevel);
    PanelDemo::Register();
    RenderOptions options;
    if (auto status = Parse(args, options)) return *status;
    try {
        return Render(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "m3 render: %s\n", e.what());
        return kExitFailed;
    }
}
