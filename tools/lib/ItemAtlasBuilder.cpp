/*
 * Turns the SVG art of one category into up to three atlases and a placement index. Build collects
 * the category's usable items with a hash of their art and splits them into one job for each
 * atlas. It compares each job's key with the saved build record to decide whether the atlas is
 * removed, skipped or written again. RenderItem draws an item when a job first asks for it, and
 * the sprite and thumbnail jobs share the result. The error count taken on entry decides whether
 * Build goes on after collecting and whether the placement index is saved at the end.
 */
#include "tools/lib/ItemAtlasBuilder.h"

#include "tools/lib/AtlasWriter.h"
#include "tools/lib/BuildRecord.h"
#include "tools/lib/CatalogueValidator.h"
#include "tools/lib/CategoryTables.h"
#include "tools/lib/ContentFiles.h"
#include "tools/lib/PlacementIndex.h"
#include "tools/lib/SpriteTrimmer.h"
#include "tools/lib/SvgDocument.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

namespace tools {

namespace {

// The folder becomes part of the resource path, which also locates the build record and enters the
// key. After a rename here, the record of the old atlas is no longer looked up.
constexpr const char* COSMETICS_FOLDER = "CosmeticsRes";
constexpr const char* COLLECTION_COSMETICS_FOLDER = "CollectionCosmeticsRes";
constexpr const char* THUMBNAIL_FOLDER = "CosmeticsThumbnailRes";

// One item that has readable art. `item` points into the caller's catalogue, which must stay
// unchanged while Build runs.
struct ItemArt {
    const ItemRow* item = nullptr;
    std::filesystem::path svg;
    std::string hash;  // of the SVG's bytes
};

struct RenderedItem {
    Image sprite;     // trimmed, margin included
    Image thumbnail;  // fitted into the thumbnail square, margin included
    // Centre of the drawn bounds, taken before the margin is added.
    SpriteTrimmer::Point position;
};

// Six decimals: positions come from whole raster pixels, so this only strips floating-point noise.
double Tidy(double v)
{
    // 1.23456789 becomes 1.234568. A tiny negative such as -0.0000001 rounds to -0.0, which
    // compares equal to 0 and so leaves as plain 0.0.
    const double r = std::round(v * 1e6) / 1e6;
    return r == 0 ? 0.0 : r;  // no "-0" in the database
}

// Opens, checks and draws one item, giving both its sprite and its thumbnail. An empty result
// means the item cannot be used, and the caller then gives up the whole atlas rather than writing
// it without the item.
std::optional<RenderedItem> RenderItem(const ItemArt& art, const RasterSettings& s, const CatalogueSource& catalogue,
                                       Diagnostics& diagnostics)
{
    const std::string label = fmt::format("item {} '{}'", art.item->id, art.item->filename);
    const std::unique_ptr<SvgDocument> doc = SvgDocument::Open(art.svg, diagnostics);
    if (!doc)
        return std::nullopt;

    // A width of 0 means no fixed size, so the height is not compared either. The 0.01 tolerance
    // absorbs rounding in the SVG's units: 1024.005 passes for 1024, 1024.02 does not.
    const bool sizeWrong = s.artboardWidth > 0 && (std::abs(doc->Width() - s.artboardWidth) > 0.01 ||
                                                   std::abs(doc->Height() - s.artboardHeight) > 0.01);
    const bool squareWrong = s.squareArtboard && std::abs(doc->Width() - doc->Height()) > 0.01;
    if (sizeWrong || squareWrong) {
        const std::string expected =
            s.artboardWidth > 0 ? fmt::format("{} x {}", s.artboardWidth, s.artboardHeight) : "a square artboard";
        diagnostics.Error(catalogue.itemsFile, art.item->line,
                          fmt::format("{}: {} has a {} x {} artboard; {} art is drawn on {}", label, art.svg.string(),
                                      doc->Width(), doc->Height(), CategoryTables::NameOf(art.item->category_id),
                                      expected));
        return std::nullopt;
    }

    const Image raster = doc->Render(s.scale, &diagnostics);
    // Without trimming these bounds stand, so the sprite keeps the full artboard area.
    PixelRect bounds = {0, 0, raster.Width(), raster.Height()};
    if (s.trim) {
        bounds = SpriteTrimmer::VisibleBounds(raster);
        // Empty bounds must stop here, because the thumbnail scale below divides by the longer
        // side.
        if (bounds.Empty()) {
            diagnostics.Error(catalogue.itemsFile, art.item->line,
                              fmt::format("{}: {} draws nothing visible", label, art.svg.string()));
            return std::nullopt;
        }
    }

    RenderedItem out;
    // The grown rectangle can reach past the raster's edge when art touches it; Crop fills that
    // part with transparent pixels.
    out.sprite = raster.Crop(SpriteTrimmer::Grow(bounds, s.margin));
    const SpriteTrimmer::Point centre = SpriteTrimmer::LocalCentre(bounds, s);
    out.position = {Tidy(centre.x), Tidy(centre.y)};

    // The thumbnail is drawn again from the vector art at its own scale, so small items stay sharp when they
    // are enlarged to fill the inventory cell.
    const double boxX = bounds.x / s.scale, boxY = bounds.y / s.scale;
    // Dividing by the scale turns raster pixels back into artboard units, which the vector redraw
    // needs: 300 pixels at scale 0.5 are 600 units.
    const double boxW = bounds.w / s.scale, boxH = bounds.h / s.scale;
    // Must be at least 1, since std::clamp is undefined when its low bound exceeds the high one.
    // The settings reader reports a thumbnailSize that breaks this.
    const int inner = s.thumbnailSize - 2 * s.margin;
    // The longer side fills the inner square. With size 128 and margin 2, inner is 124; a 62 x 31
    // box gives k = 2 and a 124 x 62 drawing.
    const double k = inner / std::max(boxW, boxH);
    // The small subtraction keeps noise such as 124.0000000001 from being rounded up to 125. The
    // clamp leaves even a hair-thin item one pixel.
    const int tw = std::clamp(static_cast<int>(std::ceil(boxW * k - 1e-6)), 1, inner);
    const int th = std::clamp(static_cast<int>(std::ceil(boxH * k - 1e-6)), 1, inner);
    // The thumbnail is not padded to a square: the 124 x 62 drawing above is asked for as 128 x
    // 66.
    out.thumbnail = doc->RenderRegion(boxX, boxY, k, tw + 2 * s.margin, th + 2 * s.margin, s.margin, &diagnostics);
    return out;
}

// The kind decides which picture goes in, whether positions are recorded, and which page size and
// pixels per unit apply.
enum class AtlasKind { Sprites, Thumbnails };

// One atlas to bring up to date. `items` points into Build's `arts` vector, so that vector must
// not grow or move once jobs exist.
struct AtlasJob {
    std::string resource;
    AtlasKind kind = AtlasKind::Sprites;
    std::vector<const ItemArt*> items;
};

} // namespace

// Build also calls this to sort items into its two sprite jobs by comparing the result with the
// free job's resource, so both must put the path together in the same way.
std::string ItemAtlasBuilder::ItemAtlasPath(const CategoryRow& category, const ItemRow& item)
{
    const bool freeOrReward = item.collection_id == CategoryTables::FREE_COLLECTION_ID ||
                              item.collection_id == CategoryTables::REWARD_COLLECTION_ID;
    return std::string(freeOrReward ? COSMETICS_FOLDER : COLLECTION_COSMETICS_FOLDER) + "/" + category.path;
}

std::string ItemAtlasBuilder::ThumbnailAtlasPath(const CategoryRow& category)
{
    return std::string(THUMBNAIL_FOLDER) + "/" + category.path;
}

bool ItemAtlasBuilder::Build(const ContentPaths& paths, const CatalogueSource& catalogue,
                             const PipelineSettings& pipeline, const std::string& categoryPath,
                             Diagnostics& diagnostics, Report* report)
{
    // The caller may pass diagnostics that already hold errors from other work; only those added
    // after this point make this build fail.
    const int errorsBefore = diagnostics.ErrorCount();
    const CategoryRow* category = nullptr;
    for (const CategoryRow& c : catalogue.categories)
        if (c.path == categoryPath)
            category = &c;
    if (!category) {
        diagnostics.Warning((paths.ItemArtDir() / categoryPath).string(), 0,
                            fmt::format("no category in {} has the path '{}'; its art is not used",
                                        catalogue.categoriesFile, categoryPath));
        return true;
    }
    if (!CatalogueValidator::IsSafeResourcePath(category->path)) {
        diagnostics.Error(catalogue.categoriesFile, category->line,
                          fmt::format("category {} path '{}' is not a safe resource path", category->id, category->path));
        return false;
    }
    const RasterSettings& settings = pipeline.For(category->id);

    // The category's items that have art, in catalogue order.
    std::vector<ItemArt> arts;
    // Items of other categories, empty slots and names that IsSafeFileName rejects are passed over
    // here without an error.
    for (const ItemRow& item : catalogue.items) {
        if (item.category_id != category->id || CategoryTables::IsEmptySlot(item.filename) ||
            !CatalogueValidator::IsSafeFileName(item.filename))
            continue;
        ItemArt art;
        art.item = &item;
        art.svg = CatalogueValidator::ArtPath(paths.ItemArtDir(), *category, item);
        // The bytes are read only to be hashed; RenderItem opens the file again if it has to draw.
        // A failed read does not end the loop, so one run names every such item.
        const auto bytes = ContentFiles::Read(art.svg);
        if (!bytes) {
            diagnostics.Error(catalogue.itemsFile, item.line,
                              fmt::format("item {} '{}' has no art: {} is missing", item.id, item.filename,
                                          art.svg.string()));
            continue;
        }
        art.hash = ContentFiles::HashHex(*bytes);
        arts.push_back(std::move(art));
    }
    // Stops before any atlas is touched; otherwise they would be written without the items just
    // reported.
    if (diagnostics.ErrorCount() != errorsBefore)
        return false;

    // A thumbnail-only category keeps its item atlases empty, which also removes any made before the
    // setting changed.
    std::vector<AtlasJob> jobs;
    AtlasJob freeItems{std::string(COSMETICS_FOLDER) + "/" + category->path, AtlasKind::Sprites, {}};
    AtlasJob collectionItems{std::string(COLLECTION_COSMETICS_FOLDER) + "/" + category->path, AtlasKind::Sprites, {}};
    if (!settings.thumbnailOnly)
        for (const ItemArt& art : arts)
            (ItemAtlasPath(*category, *art.item) == freeItems.resource ? freeItems : collectionItems).items.push_back(&art);
    // Jobs are queued even when they have no items, because the loop below removes the atlas of an
    // empty job.
    jobs.push_back(std::move(freeItems));
    jobs.push_back(std::move(collectionItems));
    AtlasJob thumbnails{ThumbnailAtlasPath(*category), AtlasKind::Thumbnails, {}};
    for (const ItemArt& art : arts)
        thumbnails.items.push_back(&art);
    jobs.push_back(std::move(thumbnails));

    std::map<const ItemArt*, std::optional<RenderedItem>> rendered;  // drawn once, on first need
    // std::map never moves its elements, so a returned reference stays valid while later items are
    // added. A failed drawing is stored too, so an item wanted by two jobs is not drawn and
    // reported twice.
    auto render = [&](const ItemArt* art) -> const std::optional<RenderedItem>& {
        auto it = rendered.find(art);
        if (it == rendered.end())
            it = rendered.emplace(art, RenderItem(*art, settings, catalogue, diagnostics)).first;
        return it->second;
    };

    // Filled by skipped and rebuilt atlases alike, so the index is complete even when nothing is
    // drawn.
    PlacementIndex placements;
    placements.category = category->id;
    placements.path = category->path;

    for (const AtlasJob& job : jobs) {
        const std::filesystem::path recordPath = BuildRecord::PathFor(paths.cacheDir, job.resource);
        const std::optional<BuildRecord> previous = BuildRecord::Load(recordPath);

        // With a record, the empty list of files to keep lets every recorded file go. Without one
        // there is nothing to remove or report.
        if (job.items.empty()) {
            if (previous) {
                BuildRecord::RemoveStaleFiles(previous, {}, paths.outputDir);
                // A failed deletion is ignored; the record then remains and the next run tries the
                // removal again.
                std::error_code ec;
                std::filesystem::remove(recordPath, ec);
                if (report)
                    report->removed.push_back(job.resource);
            }
            continue;
        }

        // Item atlases may ask for smaller pages, each read by the game only when shown; an inventory tab
        // shows every thumbnail, so those stay on as few pages as fit.
        const bool ownPages = job.kind == AtlasKind::Sprites && settings.pageSize > 0;
        // A page size of 512 under a maximum of 4096 gives 512; one of 8192 gives 4096.
        const int pageSize = ownPages ? std::min(settings.pageSize, pipeline.maxAtlasSize) : pipeline.maxAtlasSize;
        // Whatever can change the atlas must be part of this text, or a change would go unnoticed.
        // The whole fingerprint goes in, so a new pageSize also remakes the thumbnails.
        std::string keyText = fmt::format("{}\n{}\n{}\n{}\nmax={}\n", paths.toolIdentity, job.resource,
                                          job.kind == AtlasKind::Sprites ? "sprites" : "thumbnails",
                                          settings.Fingerprint(), pageSize);
        // Names are added in catalogue order, so reordering items changes the key as well.
        for (const ItemArt* art : job.items)
            keyText += art->item->filename + "\t" + art->hash + "\n";
        const std::string key = ContentFiles::HashHex(keyText);

        // The files are checked besides the key, so output deleted by hand is made again.
        if (previous && previous->key == key && previous->FilesExist(paths.outputDir)) {
            // Unchanged: hand on what the last build found.
            const nlohmann::json& positions = previous->data.value("positions", nlohmann::json::object());
            for (const ItemArt* art : job.items) {
                if (job.kind == AtlasKind::Thumbnails) {
                    placements.thumbnails.insert(art->item->filename);
                } else if (positions.contains(art->item->filename)) {
                    const auto& p = positions[art->item->filename];
                    placements.sprites[art->item->filename] = {job.resource, p[0].get<double>(), p[1].get<double>()};
                }
            }
            if (report)
                report->skipped.push_back(job.resource);
            continue;
        }

        std::vector<AtlasWriter::Input> inputs;
        BuildRecord record;
        record.key = key;
        nlohmann::json positions = nlohmann::json::object();
        // Drawing goes on after a failure so that the remaining items are checked in the same run.
        bool complete = true;
        for (const ItemArt* art : job.items) {
            const std::optional<RenderedItem>& r = render(art);
            if (!r) {
                complete = false;
                continue;
            }
            const std::string& name = art->item->filename;
            if (job.kind == AtlasKind::Thumbnails) {
                inputs.push_back({name, r->thumbnail, {}});
                placements.thumbnails.insert(name);
            } else {
                inputs.push_back({name, r->sprite, {}});
                // Two numbers in braces make a JSON array, which the unchanged branch reads back
                // as p[0] and p[1].
                positions[name] = {r->position.x, r->position.y};
                placements.sprites[name] = {job.resource, r->position.x, r->position.y};
            }
        }
        if (!complete)
            continue;  // reported per item; the old atlas stays until the art is fixed

        AtlasWriter::Options options;
        options.padding = settings.padding;
        options.maxSize = pageSize;
        options.expectPages = ownPages;
        // A 700 x 300 sprite raises a page size of 512 to 700 for the whole atlas, but never
        // beyond maxAtlasSize. The key need not hold the raised value, since it follows from the
        // art and settings already there.
        if (ownPages)   // a sprite larger than the asked-for page gets a page it fits
            for (const AtlasWriter::Input& in : inputs)
                options.maxSize = std::min(pipeline.maxAtlasSize,
                                           std::max({options.maxSize, in.image.Width(), in.image.Height()}));
        // Scaling the raster must not change the sprite's size in units: at 100 pixels a unit and
        // scale 0.5, 200 artboard pixels become 100 at 50 a unit, still 2 units. Thumbnails each
        // have their own scale, so they take a fixed value.
        options.pixelsPerUnit = job.kind == AtlasKind::Thumbnails ? 100 : settings.pixelsPerUnit * settings.scale;
        // Leaving before the record is saved keeps the old one, so the next run tries this atlas
        // again.
        if (!AtlasWriter::Write(inputs, options, paths.outputDir, job.resource, record.files, diagnostics))
            continue;
        record.data["positions"] = positions;
        // The record is saved after the atlas files, so a run that breaks off in between leaves
        // the old key and the atlas is made again.
        BuildRecord::RemoveStaleFiles(previous, record.files, paths.outputDir);
        if (!record.Save(recordPath))
            diagnostics.Error(recordPath.string(), 0, "cannot be written");
        if (report)
            report->built.push_back(job.resource);
    }

    // Atlases already written stay in place, but the index of an earlier run is not replaced when
    // any item or atlas failed.
    if (diagnostics.ErrorCount() != errorsBefore)
        return false;
    const std::filesystem::path placementFile = PlacementIndex::FileFor(paths.cacheDir, category->path);
    if (!placements.Save(placementFile)) {
        diagnostics.Error(placementFile.string(), 0, "cannot be written");
        return false;
    }
    return true;
}

} // namespace tools
