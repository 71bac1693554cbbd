#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/runtime/Routine.h"
#include "platform/runtime/Vector.h"

class GameObject;

// Game classes are behaviours attached to scene objects.
class Behaviour {
  public:
    virtual ~Behaviour() = default;
    GameObject* gameObject = nullptr;
    bool enabled = true;

    virtual void Awake() {}   // when added
    virtual void Start() {}   // before its first Update
    virtual void Update() {}  // once per frame while the object is active and the behaviour enabled
    virtual void OnDestroy() {}

    RoutineId StartCoroutine(Routine routine, const char* name = "");
    bool started = false;
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

struct SpriteVisual {
    std::string path;    // resource path of the image, e.g. "Img/candy/A"
    Color color;         // tint; color.a is the alpha
    Vector2 size{0, 0};  // drawn size in local units; 0 means the image's own size / 100
    bool flipX = false;
    float fillAmount = 1;  // images with a fill amount (progress bars)
    FillMethod fillMethod = FillMethod::Horizontal;
    bool operator==(const SpriteVisual&) const = default;
};

enum class TextAlign { Left, Center, Right };

struct TextVisual {
    std::string text;
    std::string font;   // font family; empty for the default
    int fontSize = 32;  // in canvas pixels at scale 1
    Color color;
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;
    // Extra space between characters and between lines, in hundredths of the font size.
    float characterSpacing = 0;
    float lineSpacing = 0;
    TextAlign align = TextAlign::Center;
    float unitsPerPixel = 0.01f;  // local units per font pixel
    // The widest the text may be drawn, in local units; a longer text is drawn smaller to fit, so
    // a label keeps to its button in every language. 0 for no limit.
    float maxWidth = 0;
    // With maxWidth, the box the text fills: it is broken into lines to fit it, then drawn
    // smaller when it still does not fit. 0 keeps the text on its own lines.
    float maxHeight = 0;

    bool operator==(const TextVisual&) const = default;
};

// Axis-aligned box in local units around the object's position, for the point-overlap test.
struct TouchArea {
    Vector2 size{1, 1};
    Vector2 offset{0, 0};
    bool enabled = true;
};

// Axis-aligned box in local units around the object's position that the visuals of the object
// and of all its descendants are cut to (a board hiding the pieces that have not yet entered).
struct ClipArea {
    Vector2 size{1, 1};
    Vector2 offset{0, 0};
};

// A scene object: hierarchy, transform, activation, sorting, an optional visual and touch area,
// and the behaviours attached to it. Objects are created and destroyed through the static
// functions; destruction takes effect at the end of the frame (behaviours get OnDestroy, routines
// and tweens of the object end at once), after which Ref<> to it reads as missing.
class GameObject : public std::enable_shared_from_this<GameObject> {
  public:
    std::string name;
    Vector3 localPosition;
    Vector3 localScale{1, 1, 1};
    float localRotation = 0;  // degrees about the view axis
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    std::optional<SpriteVisual> sprite;
    std::optional<TextVisual> text;
    std::optional<TouchArea> touch;
    std::optional<ClipArea> clip;

    static GameObject* Create(const std::string& name, GameObject* parent = nullptr);
    // Destroys the object and its children at the end of the frame, or after delay seconds.
    static void Destroy(GameObject* object, double delay = 0);
    // A new object showing the image `path` drawn `size` large, at `at` in its parent, in sorting
    // order `order`.
    static GameObject* CreateSprite(const std::string& name, GameObject* parent,
                                    const std::string& path, Vector2 size, Vector3 at, int order);
    // Keeps a root object alive across scene loads.
    static void DontDestroyOnLoad(GameObject* object);
    // A root object found by path ("Canvas/Panel/Text_anim"), or nullptr.
    static GameObject* FindPath(const std::string& path);

    // A descendant by relative path ("Panel/Text_anim"), or nullptr.
    GameObject* Find(const std::string& path) const;
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    void SetParent(GameObject* newParent, bool worldPositionStays = true);

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool destroyed() const { return destroyed_; }

    Vector3 position() const;  // world position
    void SetPosition(const Vector3& world);
    Vector3 lossyScale() const;
    float rotation() const;                      // world rotation in degrees
    uint64_t serial() const { return serial_; }  // creation order
    // Local point of this object to world and back (scale, rotation and translation of the chain).
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto b = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = b.get();
        Attach(std::move(b), RunsEachFrame<T>());
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& b : behaviours_)
            if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto* c : children_)
            if (auto* t = c->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

    RoutineId StartCoroutine(Routine routine, const char* name = "");
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();
    RoutineRunner& routines();

    // Implementation access for the object registry.
    struct Registry;
    ~GameObject();

  private:
    friend struct Registry;
    GameObject() = default;
    // A behaviour that keeps Behaviour's own Start and Update has nothing to do in the frame
    // loop, and an object with only such behaviours is left out of it.
    template <class T>
    static constexpr bool RunsEachFrame() {
        using Plain = void (Behaviour::*)();
        return !std::is_same_v<decltype(&T::Update), Plain> ||
               !std::is_same_v<decltype(&T::Start), Plain>;
    }
    void Attach(std::unique_ptr<Behaviour> behaviour, bool runsEachFrame);

    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    std::unique_ptr<RoutineRunner> routines_;
    bool active_ = true;
    bool destroyed_ = false;
    bool keepAlive_ = false;
    bool dead_ = false;     // OnDestroy done; freed at the end of the frame
    bool updated_ = false;  // on the registry's list of objects the frame loop visits
    uint64_t serial_ = 0;
};

// A reference to a scene object or one of its behaviours that reads as missing once the object
// has been destroyed (the way the rules test "the piece is gone").
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) owner_ = ObjectOf(p)->weak_from_this();
    }
    T* get() const { return (ptr_ && !owner_.expired()) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

  private:
    static GameObject* ObjectOf(GameObject* g) { return g; }
    static GameObject* ObjectOf(Behaviour* b) { return b->gameObject; }
    T* ptr_ = nullptr;
    std::weak_ptr<GameObject> owner_;
};
