/*
 * Renders contact sheets of the catalogue's items as PNG files and, on request, random outfits
 * with a text listing. Run loads the database, dresses a base doll and walks the categories; each
 * item becomes a Cell whose picture comes from the doll compositor, a background scene or the
 * thumbnail atlas, and ComposeSheet lays the cells out in a grid. Trouble with single items is
 * collected in the result's problems while the run goes on; only a failed catalogue load or output
 * folder makes Run return false. The ItemRow pointers passed around point into the loaded
 * catalogue, which must outlive them.
 */
#include "tools/lib/PreviewRenderer.h"

#include "tools/lib/AtlasLibrary.h"
#include "tools/lib/CatalogueReader.h"
#include "tools/lib/CategoryTables.h"
#include "tools/lib/ItemAtlasBuilder.h"
#include "tools/lib/PngFile.h"
#include "tools/lib/SpritePainter.h"
#include "tools/lib/TextPainter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>

namespace tools {

namespace {

// Fill and checkerboard colours are 0xRRGGBBAA, the layout Pack produces. The two text colours
// have no alpha byte: 0x3A3344 here is the 0x3A3344FF of the swatch frame.
constexpr uint32_t SHEET_BACKGROUND = 0xF7F4F8FF;
constexpr uint32_t CHECKER_LIGHT = 0xE9E6EEFF;
constexpr uint32_t CHECKER_DARK = 0xDCD8E3FF;
constexpr uint32_t TEXT_COLOUR = 0x3A3344;
constexpr uint32_t DIM_TEXT_COLOUR = 0x7A7086;
constexpr uint32_t PROBLEM_COLOUR = 0xE0406080;
constexpr int SHEET_MARGIN = 12;
constexpr int HEADING_HEIGHT = 40;
constexpr int LABEL_HEIGHT = 36;
constexpr int CELL_GAP = 8;
constexpr int THUMBNAIL_CELL = 128;
constexpr double BACKGROUND_ASPECT = 1136.0 / 640.0;  // height / width of the showroom backgrounds

// One grid position of a sheet. The picture must already have its final pixel size, because
// ComposeSheet draws it unscaled; an empty picture leaves the checkerboard showing. `problem` adds
// a coloured strip along the top edge.
struct Cell {
    Image picture;
    std::string title;
    std::string subtitle;
    std::optional<Colour> swatch;
    bool problem = false;
};

uint32_t Pack(const Colour& c)
{
    // Adding 0.5 before the cast rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128. The clamp keeps
    // a channel from spilling into its neighbour's byte.
    const auto b = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return (b(c.r) << 24) | (b(c.g) << 16) | (b(c.b) << 8) | 0xFF;
}

// Every cell the same size; the picture is centred in its area over a checkerboard.
Image ComposeSheet(const std::string& heading, const std::vector<Cell>& cells, int cellW, int cellH, int columns,
                   const TextPainter& text)
{
    // No more columns than cells, so a short sheet is not padded on the right, and at least one,
    // so the divisions below are valid even without cells.
    columns = std::max(1, std::min(columns, static_cast<int>(std::max<size_t>(cells.size(), 1))));
    // Division rounded up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows. Without cells it gives
    // 0, hence the minimum of one row in the height.
    const int rows = static_cast<int>((cells.size() + columns - 1) / columns);
    const int width = SHEET_MARGIN * 2 + columns * cellW + (columns - 1) * CELL_GAP;
    const int height = SHEET_MARGIN * 2 + HEADING_HEIGHT + std::max(rows, 1) * (cellH + LABEL_HEIGHT + CELL_GAP);
    Image sheet(width, height);
    SpritePainter::Fill(sheet, {0, 0, width, height}, SHEET_BACKGROUND);
    text.Draw(sheet, SHEET_MARGIN, SHEET_MARGIN + 24, heading, 22, TEXT_COLOUR, width - 2 * SHEET_MARGIN);

    for (size_t i = 0; i < cells.size(); ++i) {
        const Cell& cell = cells[i];
        const int cx = SHEET_MARGIN + static_cast<int>(i % columns) * (cellW + CELL_GAP);
        // A row's step includes the label strip, so the title and subtitle of one cell sit between
        // its picture and the next row.
        const int cy = SHEET_MARGIN + HEADING_HEIGHT + static_cast<int>(i / columns) * (cellH + LABEL_HEIGHT + CELL_GAP);
        SpritePainter::Checkerboard(sheet, {cx, cy, cellW, cellH}, 8, CHECKER_LIGHT, CHECKER_DARK);
        if (cell.problem)
            SpritePainter::Fill(sheet, {cx, cy, cellW, 6}, PROBLEM_COLOUR);
        if (!cell.picture.Empty()) {
            // Half of the spare room goes on each side: a picture 100 wide in a cell of 128 starts
            // 14 pixels in. It is drawn after the problem strip and can cover part of it.
            const int px = cx + (cellW - cell.picture.Width()) / 2, py = cy + (cellH - cell.picture.Height()) / 2;
            SpritePainter::Draw(sheet, cell.picture, {0, 0, cell.picture.Width(), cell.picture.Height()}, px, py,
                                cell.picture.Width(), cell.picture.Height());
        }
        int textX = cx;
        if (cell.swatch) {
            // A 12-pixel dark square with a 10-pixel one inset by 1 leaves a one-pixel frame
            // around the swatch. The title then moves 16 pixels right, and its available width
            // shrinks by the same amount so that it still ends at the cell's edge.
            SpritePainter::Fill(sheet, {cx, cy + cellH + 5, 12, 12}, 0x3A3344FF);
            SpritePainter::Fill(sheet, {cx + 1, cy + cellH + 6, 10, 10}, Pack(*cell.swatch));
            textX += 16;
        }
        text.Draw(sheet, textX, cy + cellH + 16, cell.title, 14, TEXT_COLOUR, cellW - (textX - cx));
        text.Draw(sheet, cx, cy + cellH + 32, cell.subtitle, 12, DIM_TEXT_COLOUR, cellW);
    }
    return sheet;
}

std::string CollectionTag(const ItemRow& item)
{
    if (item.collection_id == CategoryTables::FREE_COLLECTION_ID)
        return "free";
    if (item.collection_id == CategoryTables::REWARD_COLLECTION_ID)
        return "reward";
    return fmt::format("set {}", item.collection_id);
}

Cell LabelledCell(const ItemRow& item)
{
    // Fills in everything but the picture and the problem flag, which the caller adds. A
    // colourable item 12 with filename "hat" is titled "12 hat *"; without a display name the
    // subtitle is the collection tag alone.
    Cell cell;
    cell.title = fmt::format("{} {}{}", item.id, item.filename, item.is_colorable ? " *" : "");
    cell.subtitle = item.display_name.empty() ? CollectionTag(item) : item.display_name + " - " + CollectionTag(item);
    if (item.HasCustomColor())
        cell.swatch = Colour::FromHsv255(item.color_hue, item.color_sat, item.color_val);
    return cell;
}

// The items of a category in inventory order (show priority, then id).
std::vector<const ItemRow*> ItemsOf(const CatalogueSource& catalogue, int32_t category)
{
    // The pointers refer to elements of catalogue.items and stay valid as long as that vector is
    // not modified.
    std::vector<const ItemRow*> items;
    for (const ItemRow& item : catalogue.items)
        if (item.category_id == category)
            items.push_back(&item);
    std::stable_sort(items.begin(), items.end(), [](const ItemRow* a, const ItemRow* b) {
        return a->show_priority != b->show_priority ? a->show_priority < b->show_priority : a->id < b->id;
    });
    return items;
}

// Categories in the order a player meets them: tabs, then face-decoration sub-categories, then the rest.
std::vector<const CategoryRow*> SheetOrder(const CatalogueSource& catalogue)
{
    std::vector<int32_t> ids = CategoryTables::CategoryTabsInGame();
    for (int32_t id : CategoryTables::FaceDecoSubcategories())
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    std::vector<int32_t> rest;
    for (const CategoryRow& c : catalogue.categories)
        if (std::find(ids.begin(), ids.end(), c.id) == ids.end())
            rest.push_back(c.id);
    // Sorting by id makes the order of the remaining categories, and so the sheet numbers,
    // independent of the row order in the database.
    std::sort(rest.begin(), rest.end());
    ids.insert(ids.end(), rest.begin(), rest.end());
    std::vector<const CategoryRow*> out;
    // The fixed tables may list ids the catalogue has no row for; those are dropped here.
    for (int32_t id : ids)
        if (const CategoryRow* c = catalogue.FindCategory(id))
            out.push_back(c);
    return out;
}

// The doll canvas shrunk into a picture of `width` pixels.
Image ShrinkDoll(const Image& doll, int width)
{
    // The height follows the canvas's aspect: a 400 x 500 doll at width 160 becomes 200 high.
    const int height = static_cast<int>(std::lround(width * double(doll.Height()) / doll.Width()));
    return SpritePainter::Resize(doll, width, height);
}

// A background with a doll standing in front of it, as in the showroom.
Image BackgroundScene(AtlasLibrary& atlases, const CategoryRow* backgrounds, const ItemRow* background,
                      const Image& doll, int width, std::vector<std::string>& problems)
{
    // A width of 160 gives a height of 284.
    const int height = static_cast<int>(std::lround(width * BACKGROUND_ASPECT));
    Image scene(width, height);
    // Without a background item or its category row the scene keeps no backdrop and the doll is
    // still drawn. That is how the empty background slot is shown, without reporting a problem.
    if (background && backgrounds) {
        std::string error;
        const auto sprite = atlases.Find(ItemAtlasBuilder::ItemAtlasPath(*backgrounds, *background), background->filename,
                                         &error);
        if (sprite) {
            const Colour tint = background->HasCustomColor()
                                    ? Colour::FromHsv255(background->color_hue, background->color_sat,
                                                         background->color_val)
                                    : Colour{};
            // The sprite is stretched over the whole scene, whatever its own aspect.
            SpritePainter::Draw(scene, *sprite->page, sprite->rect, 0, 0, width, height, tint);
        } else {
            problems.push_back(fmt::format("item {} '{}': {}", background->id, background->filename, error));
        }
    }
    // The doll fills about two thirds of the height, feet near the bottom.
    const double dollH = height * 0.66, dollW = dollH * doll.Width() / doll.Height();
    const double feetY = height * 0.93;
    // ORIGIN_Y is the canvas row that should stand on feetY, so only the share of the drawn doll
    // above that row is subtracted. If the row lay at 90% of the canvas and the doll were drawn
    // 100 high, the top would be 90 pixels above feetY, and the rest of the canvas would hang
    // below it.
    const double top = feetY - dollH * (DollCompositor::ORIGIN_Y / doll.Height());
    SpritePainter::Draw(scene, doll, {0, 0, doll.Width(), doll.Height()}, (width - dollW) / 2, top, dollW, dollH);
    return scene;
}

bool Chance(std::mt19937& random, double p)
{
    // A p of 0.25 accepts the remainders 0 to 249, and 1.0 accepts all of them. One number is
    // drawn at each call, even when the outcome is certain, so every call moves the random
    // sequence on.
    return (random() % 1000) < static_cast<uint32_t>(p * 1000);
}

std::filesystem::path FindFont(const PreviewOptions& options)
{
    // A font given by the user is returned without looking for it, so a wrong path shows up when
    // Run fails to load it instead of being replaced by a fallback.
    if (!options.fontFile.empty())
        return options.fontFile;
    const std::filesystem::path candidates[] = {
        options.contentDir / "Fonts" / "Quicksand-Medium.ttf",
        "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf",
        options.contentDir / "Fonts" / "Comfortaa-Regular.ttf",
    };
    // The error code overload keeps an unreadable candidate from throwing; it merely counts as not
    // found. An empty path means no candidate exists.
    std::error_code ec;
    for (const auto& c : candidates)
        if (std::filesystem::is_regular_file(c, ec))
            return c;
    return {};
}

} // namespace

std::vector<const ItemRow*> PreviewRenderer::DefaultBase(const CatalogueSource& catalogue)
{
    std::vector<const ItemRow*> base;
    if (const ItemRow* body = catalogue.FindItem(CategoryTables::DEFAULT_DOLL_BODY_ID))
        base.push_back(body);
    // Each category contributes its first free, non-empty item in inventory order. A category with
    // no such item is left out, as is a missing default body.
    for (int32_t category : {11, 10, 2, 3, 4}) {  // back hair, front hair, brows, eyes, mouth
        for (const ItemRow* item : ItemsOf(catalogue, category)) {
            if (!CategoryTables::IsEmptySlot(item->filename) && item->collection_id == CategoryTables::FREE_COLLECTION_ID) {
                base.push_back(item);
                break;
            }
        }
    }
    return base;
}

std::vector<DollCompositor::WornItem> PreviewRenderer::PutOn(const std::vector<DollCompositor::WornItem>& base,
                                                             const ItemRow& item)
{
    const int32_t c = item.category_id;
    // The item's own category is always cleared, so a new item replaces the worn one of its kind.
    // `base` itself is not changed, which lets Run try every item on the same doll.
    std::set<int32_t> takeOff = {c};
    if (c == CategoryTables::DRESS) {
        takeOff.insert(CategoryTables::TSHIRT);
        takeOff.insert(CategoryTables::PANTS);
    } else if (c == CategoryTables::TSHIRT || c == CategoryTables::PANTS) {
        // A top removes a dress but keeps the trousers, and trousers keep the top; a dress removes
        // both.
        takeOff.insert(CategoryTables::DRESS);
    } else if (c == CategoryTables::FACE_DECO && CategoryTables::IsEmptySlot(item.filename)) {
        // The empty face decoration stands for wearing none, so it also clears the sub-categories.
        // A real one clears just its own category.
        const auto& deco = CategoryTables::FaceDecoSubcategories();
        takeOff.insert(deco.begin(), deco.end());
    }
    std::vector<DollCompositor::WornItem> out;
    for (const DollCompositor::WornItem& worn : base)
        if (worn.item && !takeOff.count(worn.item->category_id))
            out.push_back(worn);
    // The new item goes last and has no player colour.
    out.push_back({&item, std::nullopt});
    return out;
}

std::vector<DollCompositor::WornItem> PreviewRenderer::RandomOutfit(const CatalogueSource& catalogue,
                                                                    std::mt19937& random)
{
    const auto pick = [&](int32_t category) -> const ItemRow* {
        std::vector<const ItemRow*> items;
        for (const ItemRow& item : catalogue.items)
            if (item.category_id == category && !CategoryTables::IsEmptySlot(item.filename) &&
                item.id != CategoryTables::TEST_DOLL_BODY_ID)
                items.push_back(&item);
        // With nothing to pick from, no random number is drawn; `wear` ignores the null pointer.
        if (items.empty())
            return nullptr;
        // Sorted by id so that a given random number selects the same item whatever the order of
        // the catalogue rows.
        std::sort(items.begin(), items.end(), [](const ItemRow* a, const ItemRow* b) { return a->id < b->id; });
        return items[random() % items.size()];
    };

    std::vector<DollCompositor::WornItem> outfit;
    const auto wear = [&](const ItemRow* item) {
        if (!item)
            return;
        std::optional<Colour> colour;
        // The roll happens only for colourable items, about 70% of which get a player colour. The
        // hue is free, saturation lies in 90 to 200 and value in 200 to 255, which keeps the
        // colours bright.
        if (item->is_colorable && Chance(random, 0.7))
            colour = Colour::FromHsv255(random() % 256, 90 + random() % 111, 200 + random() % 56);
        outfit.push_back({item, colour});
    };

    // A random body is preferred and the default one is the fallback when the category offers
    // none.
    const ItemRow* body = pick(CategoryTables::SKIN);
    wear(body ? body : catalogue.FindItem(CategoryTables::DEFAULT_DOLL_BODY_ID));
    struct Slot {
        int32_t category;
        double chance;
    };
    // Category id and the chance that it is worn. A chance of 1.0 means always, provided the
    // category has an item to pick. The entries are rolled in this order from one generator, so
    // inserting or moving one changes the outfits that a seed produces.
    const Slot slots[] = {{11, 0.85}, {10, 0.95}, {2, 1.0},  {3, 1.0},  {4, 1.0},  {7, 0.35},
                          {24, 0.3},  {30, 0.5},  {31, 0.9}, {6, 0.25}, {41, 0.3}, {40, 0.15},
                          {5, 0.2},   {61, 0.12}, {62, 0.12}, {63, 0.12}, {64, 0.12}, {65, 0.12}, {66, 0.12}};
    for (const Slot& s : slots)
        if (Chance(random, s.chance))
            wear(pick(s.category));
    // A dress and separates exclude each other, as in PutOn. When the roll succeeds but the
    // catalogue has no dress, the outfit still gets a top and trousers.
    const ItemRow* dress = Chance(random, 0.4) ? pick(CategoryTables::DRESS) : nullptr;
    if (dress) {
        wear(dress);
    } else {
        wear(pick(CategoryTables::TSHIRT));
        wear(pick(CategoryTables::PANTS));
    }
    return outfit;
}

bool PreviewRenderer::Run(const PreviewOptions& options, Result& result, std::string& error)
{
    CatalogueSource catalogue;
    if (!CatalogueReader::Load(options.contentDir / "database.db", catalogue, error)) {
        error = (options.contentDir / "database.db").string() + ": " + error;
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(options.outDir, ec);
    if (ec) {
        error = options.outDir.string() + ": " + ec.message();
        return false;
    }

    AtlasLibrary atlases(options.contentDir);
    const DollCompositor compositor(catalogue, atlases);
    TextPainter text;
    // A missing font is not fatal: the sheets are drawn anyway.
    if (const auto font = FindFont(options); font.empty() || !text.Load(font))
        result.problems.push_back("no label font found (give --font FILE); the sheets have no labels");

    std::vector<DollCompositor::WornItem> base;
    // Listed items replace the default base entirely and start from an empty doll. They go through
    // PutOn in the given order, so a later one pushes out an earlier one it conflicts with.
    if (options.baseItems.empty()) {
        for (const ItemRow* item : DefaultBase(catalogue))
            base.push_back({item, std::nullopt});
    } else {
        for (int32_t id : options.baseItems) {
            if (const ItemRow* item = catalogue.FindItem(id))
                base = PutOn(base, *item);
            else
                result.problems.push_back(fmt::format("--base: there is no item {}", id));
        }
    }
    for (const std::string& name : options.categories)
        if (!CategoryTables::FindByName(name))
            result.problems.push_back(fmt::format("--category: '{}' is not a category name", name));

    // Very small scales are held at 32 pixels. The height is derived from the rounded width, not
    // from the scale, so cells keep the canvas's aspect at that limit too.
    const int cellW = std::max(32, static_cast<int>(std::lround(DollCompositor::CANVAS_WIDTH * options.scale)));
    const int cellH = static_cast<int>(std::lround(cellW * double(DollCompositor::CANVAS_HEIGHT) / DollCompositor::CANVAS_WIDTH));
    const CategoryRow* backgrounds = catalogue.FindCategory(CategoryTables::BACKGROUND);
    // Rendered once and reused in front of every background; the doll slots render their own doll
    // for each item.
    const Image baseDoll = compositor.Render(base, &result.problems);

    const auto save = [&](const Image& sheet, const std::string& name) {
        const std::filesystem::path file = options.outDir / name;
        if (PngFile::Write(sheet, file))
            result.written.push_back(file);
        else
            result.problems.push_back(file.string() + ": cannot be written");
    };

    int index = 0;
    for (const CategoryRow* category : SheetOrder(catalogue)) {
        // Counted before the filters below, so a category keeps its file number whichever
        // categories are selected: the third is saved as 03_ even when it is the only one.
        ++index;
        const std::string name = CategoryTables::NameOf(category->id);
        if (!options.categories.empty() &&
            std::find(options.categories.begin(), options.categories.end(), name) == options.categories.end())
            continue;
        const std::vector<const ItemRow*> items = ItemsOf(catalogue, category->id);
        // all_of is also true for an empty list, so this skips categories without items as well as
        // those holding nothing but empty slots.
        if (std::all_of(items.begin(), items.end(),
                        [](const ItemRow* item) { return CategoryTables::IsEmptySlot(item->filename); }))
            continue;  // nothing to look at yet

        std::vector<Cell> cells;
        // Cells start at the doll's size. Backgrounds keep that width but take the showroom's
        // aspect, and categories that are not worn on the doll use square thumbnail cells.
        int sheetCellW = cellW, sheetCellH = cellH;
        const bool dollSlot = CategoryTables::IsDollSlot(category->id);
        const bool background = category->id == CategoryTables::BACKGROUND;
        if (background)
            sheetCellH = static_cast<int>(std::lround(sheetCellW * BACKGROUND_ASPECT));
        if (!dollSlot && !background)
            sheetCellW = sheetCellH = THUMBNAIL_CELL;

        for (const ItemRow* item : items) {
            Cell cell = LabelledCell(*item);
            // The calls below append to one shared list, so a larger count afterwards means that
            // this item caused a message and its cell is to be marked.
            const size_t problemsBefore = result.problems.size();
            if (dollSlot) {
                cell.picture = ShrinkDoll(compositor.Render(PutOn(base, *item), &result.problems), sheetCellW);
            } else if (background) {
                cell.picture = BackgroundScene(atlases, backgrounds,
                                               CategoryTables::IsEmptySlot(item->filename) ? nullptr : item, baseDoll,
                                               sheetCellW, result.problems);
            } else if (!CategoryTables::IsEmptySlot(item->filename)) {
                std::string why;
                // Crop works on a temporary copy of the page, leaving the atlas page as it was for
                // the next lookups.
                if (const auto t = atlases.Find(ItemAtlasBuilder::ThumbnailAtlasPath(*category), item->filename, &why))
                    cell.picture = Image(*t->page).Crop(t->rect);
                else
                    result.problems.push_back(fmt::format("item {} '{}': {}", item->id, item->filename, why));
            }
            cell.problem = result.problems.size() != problemsBefore;
            cells.push_back(std::move(cell));
        }
        const std::string heading =
            fmt::format("{} ({}) - \"{}\" - {} items   * colourable", name, category->id, category->display_name,
                        items.size());
        save(ComposeSheet(heading, cells, sheetCellW, sheetCellH, options.columns, text),
             fmt::format("{:02}_{}.png", index, name));

        // A second sheet for the same category. Unlike the item sheet it leaves empty slots out,
        // so its cells need not line up with those above.
        if (options.thumbnails) {
            std::vector<Cell> thumbs;
            for (const ItemRow* item : items) {
                if (CategoryTables::IsEmptySlot(item->filename))
                    continue;
                Cell cell = LabelledCell(*item);
                std::string why;
                if (const auto t = atlases.Find(ItemAtlasBuilder::ThumbnailAtlasPath(*category), item->filename, &why)) {
                    Image thumb = Image(*t->page).Crop(t->rect);
                    if (cell.swatch) {  // the inventory tints a thumbnail with the item's own colour
                        // The tint is applied while drawing, so the thumbnail is drawn at its own
                        // size into a fresh picture that then takes its place.
                        Image tinted(thumb.Width(), thumb.Height());
                        SpritePainter::Draw(tinted, thumb, {0, 0, thumb.Width(), thumb.Height()}, 0, 0, thumb.Width(),
                                            thumb.Height(), *cell.swatch);
                        thumb = std::move(tinted);
                    }
                    cell.picture = std::move(thumb);
                } else {
                    result.problems.push_back(fmt::format("item {} '{}': {}", item->id, item->filename, why));
                    cell.problem = true;
                }
                thumbs.push_back(std::move(cell));
            }
            // Thumbnails are small, so at least 8 columns are allowed; ComposeSheet reduces that
            // when there are fewer cells.
            save(ComposeSheet(fmt::format("{} thumbnails", name), thumbs, THUMBNAIL_CELL, THUMBNAIL_CELL,
                              std::max(options.columns, 8), text),
                 fmt::format("{:02}_{}_thumbnails.png", index, name));
        }
    }

    if (options.outfits > 0) {
        // One generator serves all outfits in turn, so asking for more outfits with the same seed
        // leaves the earlier ones unchanged.
        std::mt19937 random(options.seed);
        std::vector<const ItemRow*> backgroundItems;
        for (const ItemRow* item : ItemsOf(catalogue, CategoryTables::BACKGROUND))
            if (!CategoryTables::IsEmptySlot(item->filename))
                backgroundItems.push_back(item);

        // Outfit pictures are a quarter wider than the item cells: a cellW of 160 gives 200 x 355.
        const int outfitW = static_cast<int>(std::lround(cellW * 1.25));
        const int outfitH = static_cast<int>(std::lround(outfitW * BACKGROUND_ASPECT));
        std::vector<Cell> cells;
        std::string listing = fmt::format("# {} random outfits, seed {}\n", options.outfits, options.seed);
        for (int n = 1; n <= options.outfits; ++n) {
            const auto outfit = RandomOutfit(catalogue, random);
            // Drawn after the outfit from the same generator. Without any real background nothing
            // is drawn and the doll stands alone.
            const ItemRow* background =
                backgroundItems.empty() ? nullptr : backgroundItems[random() % backgroundItems.size()];
            const size_t problemsBefore = result.problems.size();
            Cell cell;
            cell.picture = BackgroundScene(atlases, backgrounds, background, compositor.Render(outfit, &result.problems),
                                           outfitW, result.problems);
            cell.problem = result.problems.size() != problemsBefore;
            cell.title = fmt::format("outfit {}", n);
            std::string ids;
            listing += fmt::format("outfit {}:", n);
            for (const auto& worn : outfit) {
                ids += (ids.empty() ? "" : " ") + std::to_string(worn.item->id);
                listing += fmt::format(" {} {}", worn.item->id, worn.item->filename);
                // Shifting by 8 drops the alpha byte: 0xFF8000FF is listed as #ff8000. Items
                // without a player colour show no colour.
                if (worn.playerColour)
                    listing += fmt::format("(#{:06x})", Pack(*worn.playerColour) >> 8);
            }
            if (background)
                listing += fmt::format(" | background {} {}", background->id, background->filename);
            listing += "\n";
            cell.subtitle = ids;
            cells.push_back(std::move(cell));
        }
        // At most 6 columns, because these cells are wider than those of the item sheets.
        save(ComposeSheet(fmt::format("{} random outfits (seed {})", options.outfits, options.seed), cells, outfitW,
                          outfitH, std::min(options.columns, 6), text),
             "outfits.png");
        const std::filesystem::path listFile = options.outDir / "outfits.txt";
        std::ofstream(listFile) << listing;
        result.written.push_back(listFile);
    }
    return true;
}

} // namespace tools
