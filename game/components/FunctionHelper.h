#pragma once
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "game/components/Random.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

/// Small stateless helpers over lists, maps, colours, vectors, text and scene objects. Lists are any
/// random-access container with size() and operator[] (std::vector, std::array, std::deque, spans).
/// Main thread for the scene-object helpers; the others are pure.
class FunctionHelper {
public:
    FunctionHelper() = delete;

    // ---- lists and maps ----

    /// list[index] when 0 <= index < size. Otherwise logs "Error: array out of bound, index {0}" (when
    /// showError) and answers p_Default for an empty list, the first element for a negative index and the
    /// last element for an index past the end.
    template <class List>
    static auto GetIndexOrHighest(const List& list, int index, bool showError,
                                  typename List::value_type p_Default = {}) -> typename List::value_type
    {
        const auto count = static_cast<long long>(std::size(list));
        if (index >= 0 && index < count) return list[static_cast<size_t>(index)];
        if (showError) engine::Log::Error("Error: array out of bound, index {0}", index);
        if (count == 0) return p_Default;
        if (index < 0) return list[0];
        return list[static_cast<size_t>(count - 1)];
    }
    /// The same for a plain array.
    template <class T, size_t N>
    static T GetIndexOrHighest(const T (&array)[N], int index, bool showError, T p_Default = {})
    {
        return GetIndexOrHighest(std::vector<T>(std::begin(array), std::end(array)), index, showError, p_Default);
    }

    /// A 1-based lookup: GetIndexOrHighest(list, id - 1, true, default value).
    template <class List>
    static auto GetArrayStartAtOne(const List& list, int id) -> typename List::value_type
    {
        return GetIndexOrHighest(list, id - 1, true, typename List::value_type{});
    }

    /// An element at a uniformly random index. The list must not be empty.
    template <class List>
    static const typename List::value_type& GetRandom(const List& list)
    {
        assert(std::size(list) > 0 && "FunctionHelper::GetRandom: the list is empty");
        return list[static_cast<size_t>(Random::Shared().Next(0, static_cast<int>(std::size(list))))];
    }

    /// Exchanges the elements at i and j.
    template <class List>
    static void Swap(List& list, int i, int j)
    {
        using std::swap;
        swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }

    /// Shuffles in place: for i from 0 to size - 2, swaps element i with element rnd.Next(i, size). Without
    /// a generator, a new one is seeded with the whole part of a random value in [0, 1] times 1,000,000.
    template <class List>
    static void Shuffle(List& list, Random* rnd = nullptr)
    {
        const int count = static_cast<int>(std::size(list));
        if (count < 2) return;
        std::optional<Random> seeded;
        if (!rnd) seeded.emplace(static_cast<uint32_t>(Random::Shared().NextDoubleInclusive() * 1000000.0));
        Random& r = rnd ? *rnd : *seeded;
        for (int i = 0; i < count - 1; ++i) Swap(list, i, r.Next(i, count));
    }

    /// The map's pairs in a random order (each pair draws a random integer; pairs come in ascending order of
    /// their draws). A new list: the map is not touched.
    template <class Map>
        requires requires { typename Map::mapped_type; }
    static std::vector<std::pair<typename Map::key_type, typename Map::mapped_type>> Shuffle(const Map& dict)
    {
        Random r;
        std::vector<std::pair<int, const typename Map::value_type*>> draws;
        draws.reserve(dict.size());
        for (const auto& pair : dict) draws.emplace_back(r.Next(0, 0x7fffffff), &pair);
        std::stable_sort(draws.begin(), draws.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::pair<typename Map::key_type, typename Map::mapped_type>> out;
        out.reserve(draws.size());
        for (const auto& d : draws) out.emplace_back(d.second->first, d.second->second);
        return out;
    }

    /// Logs "Begin List", then every element, one info line each (elements must be printable by fmt).
    template <class List>
    static void DebugLog(const List& list)
    {
        engine::Log::Info("Begin List");
        for (const auto& element : list) engine::Log::Info("{0}", element);
    }

    // ---- colours, vectors and text ----

    static engine::Color SetAlpha(engine::Color col, float alpha) { return {col.r, col.g, col.b, alpha}; }
    static engine::Color SetColorKeepAlpha(engine::Color col, engine::Color newCol)
    {
        return {newCol.r, newCol.g, newCol.b, col.a};
    }
    static engine::Vec3 SetY(engine::Vec3 vector, float y) { return {vector.x, y, vector.z}; }
    static engine::Vec3 SetZ(engine::Vec3 vector, float z) { return {vector.x, vector.y, z}; }
    /// (x, 0, y) of a 2-D vector.
    static engine::Vec3 YToZ(engine::Vec2 vect) { return {vect.x, 0.0f, vect.y}; }

    /// The unsigned angle in degrees (0..180) between two vectors; 0 when either is (nearly) zero.
    static float Angle(engine::Vec3 from, engine::Vec3 to);
    /// a = Angle(from, to); 360 - a when the angle between the x axis and `to` is over 90 degrees, else a.
    static float GetAngle360(engine::Vec3 from, engine::Vec3 to);

    /// Every "[" becomes "<color={color}>" and every "]" becomes "</color>" (rich-text colour markup);
    /// `color` is a colour name or "#rrggbb".
    static std::string HighlightText(std::string_view str, std::string_view color);

    // ---- scene objects ----

    /// Detaches the object from its parent (it becomes a root object), then marks it to survive scene loads.
    /// Null is ignored.
    static void SetRootThenDontDestroy(engine::GameObject* gO);
};

} // namespace game
