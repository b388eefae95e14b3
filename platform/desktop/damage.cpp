#include "platform/desktop/damage.h"

#include <algorithm>
#include <unordered_map>

namespace Larkspur::Platform::Desktop {
namespace {

// Past this many separate changes a frame paints their bounds: a region costs a background
// fill and a pass over the frame's list.
constexpr std::size_t MostRegions = 4;

std::uint64_t KeyOf(const PaintedArea& area) {
    std::uint64_t key = area.print;
    for (const int value : {area.bounds.x, area.bounds.y, area.bounds.width, area.bounds.height}) {
        key = (key ^ static_cast<std::uint32_t>(value)) * 1099511628211ULL;
    }
    return key;
}

// Adds `rect` to the regions, merged with every region it overlaps, so that none overlaps
// another (a pixel painted twice would be blended twice).
void AddRegion(std::vector<PixelRect>& regions, PixelRect rect) {
    if (rect.Empty()) {
        return;
    }
    for (auto region = regions.begin(); region != regions.end();) {
        if (region->Overlaps(rect)) {
            rect = Bound(rect, *region);
            regions.erase(region);
            region = regions.begin();  // the larger rectangle may overlap one passed before
        } else {
            ++region;
        }
    }
    regions.push_back(rect);
}

}  // namespace

bool PixelRect::Overlaps(const PixelRect& other) const {
    return !Empty() && !other.Empty() && x < other.XMax() && other.x < XMax() && y < other.YMax() &&
           other.y < YMax();
}

bool PixelRect::Contains(const PixelRect& other) const {
    return other.Empty() ||
           (x <= other.x && y <= other.y && other.XMax() <= XMax() && other.YMax() <= YMax());
}

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    const int x = std::max(a.x, b.x);
    const int y = std::max(a.y, b.y);
    const int xMax = std::min(a.XMax(), b.XMax());
    const int yMax = std::min(a.YMax(), b.YMax());
    if (xMax <= x || yMax <= y) {
        return {};
    }
    return {x, y, xMax - x, yMax - y};
}

PixelRect Bound(const PixelRect& a, const PixelRect& b) {
    if (a.Empty()) {
        return b;
    }
    if (b.Empty()) {
        return a;
    }
    const int x = std::min(a.x, b.x);
    const int y = std::min(a.y, b.y);
    return {x, y, std::max(a.XMax(), b.XMax()) - x, std::max(a.YMax(), b.YMax()) - y};
}

std::vector<PixelRect> FindDamage(const std::vector<PaintedArea>& before,
                                  const std::vector<PaintedArea>& after, const PixelRect& screen) {
    // Each thing of `after` is matched with the first equal one of `before` past the last
    // match, so that what is matched keeps its order: outside the unmatched things' bounds
    // every pixel is painted by the same things in the same order in both frames.
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> earlier;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (!before[i].bounds.Empty()) {
            earlier[KeyOf(before[i])].push_back(i);
        }
    }
    std::unordered_map<std::uint64_t, std::size_t> nextOf;
    std::vector<bool> kept(before.size(), false);
    std::vector<PixelRect> regions;
    std::size_t past = 0;  // matches in `before` lie at or after this index
    for (const PaintedArea& area : after) {
        if (area.bounds.Empty()) {
            continue;
        }
        const std::uint64_t key = KeyOf(area);
        bool matched = false;
        if (const auto found = earlier.find(key); found != earlier.end()) {
            const std::vector<std::size_t>& candidates = found->second;
            std::size_t& next = nextOf[key];
            while (next < candidates.size() && candidates[next] < past) {
                ++next;
            }
            if (next < candidates.size()) {
                kept[candidates[next]] = true;
                past = candidates[next] + 1;
                ++next;
                matched = true;
            }
        }
        if (!matched) {
            AddRegion(regions, Intersect(area.bounds, screen));
        }
    }
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (!kept[i]) {
            AddRegion(regions, Intersect(before[i].bounds, screen));
        }
    }
    if (regions.size() > MostRegions) {
        PixelRect all;
        for (const PixelRect& region : regions) {
            all = Bound(all, region);
        }
        regions = {all};
    }
    // Merging only ever joins regions, so this ends; each pass grows one.
    for (bool grown = true; grown;) {
        grown = false;
        for (const PaintedArea& area : after) {
            const PixelRect shown = Intersect(area.bounds, screen);
            if (area.cutsExactly || shown.Empty()) {
                continue;
            }
            const bool cut = std::any_of(regions.begin(), regions.end(), [&](const PixelRect& r) {
                return r.Overlaps(shown) && !r.Contains(shown);
            });
            if (cut) {
                AddRegion(regions, shown);
                grown = true;
            }
        }
    }
    return regions;
}

}  // namespace Larkspur::Platform::Desktop
