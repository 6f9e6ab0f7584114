// The two authoring screens' scenes and the --author run. The item maker is the dress room's stage (camera,
// backdrop colour, doll) with the inventory panel as a bottom sheet and a bar of text buttons under the
// top edge: "Save position", "Add item" and the selected slot's place. The add-item dialog is a stacked
// panel of labelled fields. Canvas units of the 640 x 1136 reference screen; world units on the stage.
#include "game/screens/authoring/AuthoringScenes.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjRef.h"
#include "engine/core/SceneManager.h"
#include "engine/launch/Launcher.h"
#include "engine/platform/Translation.h"
#include "engine/render/Camera.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "game/components/CameraScreenResolution.h"
#include "game/components/DebugManager.h"
#include "game/doll/CharacterCosmeticControl.h"
#include "game/doll/DollTemplates.h"
#include "game/screenflow/Manager.h"
#include "game/screens/authoring/AddCosmeticItemDialogController.h"
#include "game/screens/authoring/CatalogueSourceFiles.h"
#include "game/screens/authoring/CostumeItemMakerController.h"
#include "game/screens/dialogs/DialogLayout.h"
#include "game/screens/inventory/InventoryDisplayControl.h"
#include "game/screens/inventory/InventoryTemplates.h"
#include "game/screens/splash/LoadingController.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>
#include <unistd.h>

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using L = DialogLayout;

// ---- item maker stage (world units) ----
constexpr float CAMERA_SIZE = 6.4f;
constexpr engine::Color STAGE_COLOR = engine::Color::FromHex(0xEDE7F6);   // pale lilac: not the player's dress room
/// The doll stands higher and larger than in the dress room: the author looks at the details.
constexpr Vec3 DOLL_POSITION{0.0f, -0.8f, 0.0f};
constexpr float DOLL_SCALE = 0.7f;

// ---- item maker interface (canvas units) ----
constexpr float INVENTORY_HEIGHT = 430.0f;
constexpr float TOP_MARGIN = 24.0f;
constexpr Vec2 BAR_BUTTON_SIZE{236.0f, 80.0f};
// Centre to centre: the two buttons sit at x -126 and 126, and with a width of 236 that leaves 16
// units between them.
constexpr float BAR_BUTTON_PITCH = 252.0f;
constexpr Vec2 STATUS_SIZE{600.0f, 44.0f};

// ---- add-item dialog (canvas units) ----
constexpr Vec2 DIALOG_SIZE{580.0f, 900.0f};
constexpr float FIELD_PITCH = 104.0f;
// The y of row 0, measured up from the panel's centre. Each row goes down by FIELD_PITCH, so row 4
// is at 300 - 416 = -116 and the toggle's row 5 at -220.
constexpr float FIRST_FIELD_Y = 300.0f;
constexpr Vec2 FIELD_LABEL_SIZE{200.0f, 60.0f};
constexpr Vec2 FIELD_SIZE{300.0f, 64.0f};
// Labels end at x -60 (-160 + 100) and fields begin at -45 (105 - 150), so a change to a width or
// a centre here has to keep that 15 unit gap.
constexpr float FIELD_LABEL_X = -160.0f;
constexpr float FIELD_X = 105.0f;
constexpr Vec2 MESSAGE_SIZE{520.0f, 90.0f};

// Builds one labelled row of the form and returns its input field. The label and the field share a
// y worked out from `row`, counted from 0 at the top; the label is right-aligned so that it ends
// next to its field. The names matter when looking objects up: the label's object is the field's
// name with "Label" added.
engine::InputField* FormField(GameObject* panel, const char* name, const char* label, const char* placeholder, int row,
                              engine::InputField::ContentType type = engine::InputField::ContentType::Standard)
{
    const float y = FIRST_FIELD_Y - FIELD_PITCH * static_cast<float>(row);
    L::Label(panel, std::string(name) + "Label", label, {FIELD_LABEL_X, y}, FIELD_LABEL_SIZE, L::BODY_SIZE, L::INK,
             engine::TextAnchor::MiddleRight);
    engine::UiInputFieldOptions options;
    options.placeholder = placeholder;
    options.sprite = engine::App::Current().resources().LoadSprite("UI/text_field");
    options.fontSize = 26.0f;
    options.padding = 10.0f;
    options.contentType = type;
    options.characterLimit = 64;
    engine::InputField* field =
        engine::UiFactory::CreateInputField(panel, name, engine::UiPlacement::Center(FIELD_SIZE, {FIELD_X, y}), options);
    if (engine::Text* text = field->textComponent.Get()) {
        text->richText = false;   // shown as typed
        text->color = L::INK;
    }
    return field;
}

// Makes a new, empty folder under the system's temporary one and returns its path. On failure the
// path is empty and `error` is set, which is how PrepareAuthoringRun tells the two apart.
std::filesystem::path MakeTemporaryDataFolder(std::string& error)
{
    // The error_code overload reports a missing temporary folder here instead of throwing.
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        error = "no temporary folder for the authoring data: " + ec.message();
        return {};
    }
    std::string pattern = (base / "poppet-author-XXXXXX").string();
    // mkdtemp creates the folder and overwrites the six X in the string with the unique ending, so
    // `pattern` has to be a writable buffer and holds the real path afterwards.
    if (!mkdtemp(pattern.data())) {
        error = "the temporary authoring data folder cannot be made in " + base.string();
        return {};
    }
    // Scratch data: it goes when the program ends (after the App, whose files are in it, has closed them).
    struct RemovedAtExit {
        std::vector<std::filesystem::path> folders;
        ~RemovedAtExit()
        {
            for (const auto& folder : folders) {
                // A folder that cannot be removed is passed over: an exception leaving a
                // destructor would end the program.
                std::error_code ignored;
                std::filesystem::remove_all(folder, ignored);
            }
        }
    };
    // Constructed on the first call that gets this far, so a run that makes no temporary folder
    // has nothing to remove. Its destructor runs at normal program exit; a crash leaves the folder
    // behind.
    static RemovedAtExit scratch;
    scratch.folders.emplace_back(pattern);
    return pattern;
}

} // namespace

// Builds the stage and the interface under one root, and hands the controller the objects it works
// with: camera, doll, canvas, inventory panel and status text. The controller's OnActive reads the
// doll and the panel, so both are assigned here, while the scene is being built.
void AuthoringScenes::BuildCostumeItemMakerScene(engine::Scene&)
{
    GameObject* root = GameObject::Create(CostumeItemMakerController::COSTUMEITEMMAKER_SCENE_NAME);
    auto* screen = root->AddComponent<CostumeItemMakerController>();

    GameObject* stage = GameObject::Create("Stage", root);
    GameObject* cameraObject = GameObject::Create("Main Camera", stage);
    cameraObject->transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->isMainCamera = true;
    camera->orthographicSize = CAMERA_SIZE;
    camera->backgroundColor = STAGE_COLOR;
    // The fitting component gets the same size as the camera itself, so the reference view and the
    // camera's starting view agree. Change both through CAMERA_SIZE.
    auto* fit = cameraObject->AddComponent<CameraScreenResolution>();
    fit->referenceOrthographicSize = CAMERA_SIZE;
    fit->m_Camera = camera;
    screen->SetCamera(camera);

    // Without the doll template the scene is still built: the controller finds its doll reference
    // empty, logs that and leaves the doll's set-up out.
    if (GameObject* doll = GameObject::Instantiate(DollTemplates::STAGE_DOLL, stage)) {
        doll->transform().SetLocalPosition(DOLL_POSITION);
        doll->transform().SetLocalScale({DOLL_SCALE, DOLL_SCALE, 1.0f});
        screen->characterCosmeticControl = doll->GetComponent<CharacterCosmeticControl>();
    } else {
        engine::Log::Error("The item maker has no doll template \"{0}\"", DollTemplates::STAGE_DOLL);
    }

    GameObject* canvas = L::Canvas(root);
    screen->SetCanvas(canvas->GetComponent<engine::Canvas>());
    screen->inventoryControl = InventoryTemplates::BuildPanel(canvas, {.height = INVENTORY_HEIGHT});

    GameObject* bar = GameObject::Create("ButtonBar", canvas);
    // Anchored to the middle of the canvas's top edge. The offset is to the bar's centre: -24 - 40
    // = -64, which puts the bar's upper edge 24 units below the top.
    bar->AddComponent<engine::RectTransform>()->Place({0.5f, 1.0f}, {0.0f, -TOP_MARGIN - BAR_BUTTON_SIZE.y * 0.5f},
                                                      {640.0f, BAR_BUTTON_SIZE.y});
    engine::Button* save = L::TextButton(bar, "SavePositionButton", engine::Tr("Save position"), L::PRIMARY_BUTTON,
                                         {-BAR_BUTTON_PITCH * 0.5f, 0.0f}, BAR_BUTTON_SIZE);
    engine::Button* add = L::TextButton(bar, "AddItemButton", engine::Tr("Add item"), L::SECONDARY_BUTTON,
                                        {BAR_BUTTON_PITCH * 0.5f, 0.0f}, BAR_BUTTON_SIZE);
    save->onClick.Subscribe(screen, &CostumeItemMakerController::SavePosition).Release();
    // The dialog is added through the screen manager by its scene name, so RegisterAuthoringScenes
    // must have registered that name before the button is pressed.
    add->onClick.Subscribe([] { Kiln::View::Manager::Add(AddCosmeticItemDialogController::ADDCOSMETICITEMDIALOG_SCENE_NAME); }).Release();
    // Hangs below the bar: -40 (half the bar) - 22 (half the text) - 8 of gap = -70 from the bar's
    // centre. It starts empty and is filled by the controller's ShowStatus.
    screen->statusText = L::Label(bar, "Status", "", {0.0f, -BAR_BUTTON_SIZE.y * 0.5f - STATUS_SIZE.y * 0.5f - 8.0f},
                                  STATUS_SIZE, L::CAPTION_SIZE, L::SOFT_INK);
    // The status holds an item's filename, which must be shown as it is and not read as markup.
    if (engine::Text* status = screen->statusText.Get()) status->richText = false;
}

// Builds the form and hands each input, the message line and the Add button to the controller,
// which does the work when Add is pressed. Rows 0 to 4 are text fields and row 5 is the toggle; a
// new row has to move the toggle, and there is little height left below it.
void AuthoringScenes::BuildAddCosmeticItemDialogScene(engine::Scene&)
{
    GameObject* root = GameObject::Create(AddCosmeticItemDialogController::ADDCOSMETICITEMDIALOG_SCENE_NAME);
    auto* screen = root->AddComponent<AddCosmeticItemDialogController>();
    GameObject* canvas = L::Canvas(root);
    screen->SetCanvas(canvas->GetComponent<engine::Canvas>());
    GameObject* panel = L::Panel(canvas, *screen, DIALOG_SIZE);
    L::Label(panel, "Title", engine::Tr("Add an item"), {0.0f, DIALOG_SIZE.y * 0.5f - 70.0f}, {480.0f, 70.0f}, L::TITLE_SIZE, L::TITLE,
             engine::TextAnchor::MiddleCenter, true);

    // The placeholders show the kind of value expected. Those that are catalogue values, such as
    // "hat", are not translated, while the labels are.
    screen->categoryInput = FormField(panel, "CategoryInput", engine::Tr("Category"), "hat", 0);
    screen->filenameInput = FormField(panel, "FilenameInput", engine::Tr("Filename"), "hat_new", 1);
    screen->displayNameInput = FormField(panel, "DisplayNameInput", engine::Tr("Name"), engine::Tr("Shown name"), 2);
    screen->collectionInput = FormField(panel, "CollectionInput", engine::Tr("Collection"), "0", 3);
    screen->showPriorityInput = FormField(panel, "ShowPriorityInput", engine::Tr("Priority"), "0", 4);
    const float toggleY = FIRST_FIELD_Y - FIELD_PITCH * 5.0f;
    L::Label(panel, "ColourableLabel", engine::Tr("Colourable"), {FIELD_LABEL_X, toggleY}, FIELD_LABEL_SIZE, L::BODY_SIZE, L::INK,
             engine::TextAnchor::MiddleRight);
    // The toggle is 142 wide, so its centre at x 25 puts its left edge at -46, in line with the
    // fields' left edge at -45.
    screen->colourableToggle = L::Toggle(panel, "ColourableToggle", {FIELD_X - 80.0f, toggleY});

    // Centred at y -315 and 90 high, so it covers -360 to -270; the toggle above it ends at -260.
    screen->messageText = L::Label(panel, "Message", "", {0.0f, toggleY - 95.0f}, MESSAGE_SIZE, L::CAPTION_SIZE, L::SOFT_INK);
    if (engine::Text* message = screen->messageText.Get()) {
        message->richText = false;
    }
    engine::Button* add = L::TextButton(panel, "AddButton", engine::Tr("Add"), L::CONFIRM_BUTTON, {0.0f, -DIALOG_SIZE.y * 0.5f + 80.0f});
    add->onClick.Subscribe(screen, &AddCosmeticItemDialogController::Add).Release();
    screen->addButton = add;
    engine::Button* close = L::CloseButton(panel, DIALOG_SIZE);
    // The close button runs the same handler as the back key, so both ways of leaving the dialog
    // behave alike.
    close->onClick.Subscribe(screen, &AddCosmeticItemDialogController::OnKeyBack).Release();
}

// Ties each scene name to the function that builds it. The names are the ones PrepareAuthoringRun
// and the "Add item" button use.
void AuthoringScenes::RegisterAuthoringScenes()
{
    engine::SceneManager::RegisterScene(CostumeItemMakerController::COSTUMEITEMMAKER_SCENE_NAME, &BuildCostumeItemMakerScene);
    engine::SceneManager::RegisterScene(AddCosmeticItemDialogController::ADDCOSMETICITEMDIALOG_SCENE_NAME,
                                        &BuildAddCosmeticItemDialogScene);
}

void AuthoringScenes::AddAuthoringOptions(engine::LaunchSetup& setup)
{
    // The second value says whether the option takes an argument: --author stands alone, while
    // --catalogue-source is followed by the DIR named in its help.
    setup.options.push_back({AUTHOR_OPTION, false, "",
                             "open the item maker for catalogue authors, with a temporary data folder unless "
                             "--data-dir is given (development builds)"});
    setup.options.push_back({CATALOGUE_SOURCE_OPTION, true, "DIR",
                             "with --author: the catalogue source folder (content/catalogue) that saved positions "
                             "and added items are written into"});
    // The hook already set is moved out first and kept inside the new one. A plain assignment to
    // onArgs made after this would drop the authoring hook.
    auto previous = std::move(setup.onArgs);
    setup.onArgs = [previous = std::move(previous)](engine::LaunchArgs& args, std::string& error) {
        // The earlier hook goes first, and its refusal ends the chain with its own error text.
        // PrepareAuthoringRun therefore sees the arguments as that hook left them.
        if (previous && !previous(args, error)) return false;
        return PrepareAuthoringRun(args, IsDevelopmentBuild(), error);
    };
}

bool AuthoringScenes::IsAuthoringRun(const engine::LaunchArgs& args) { return args.Has(AUTHOR_OPTION); }

bool AuthoringScenes::IsDevelopmentBuild()
{
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

// Checks everything that can refuse the run before it changes `args` or touches the disk, so a
// refused command line leaves no temporary folder. `developmentBuild` is a parameter so that both
// answers can be tried from one build.
bool AuthoringScenes::PrepareAuthoringRun(engine::LaunchArgs& args, bool developmentBuild, std::string& error)
{
    if (!IsAuthoringRun(args)) {
        // Without --author the folder would have no effect, so the run is stopped rather than the
        // option silently ignored.
        if (args.Has(CATALOGUE_SOURCE_OPTION)) {
            error = "--catalogue-source is used with --author only";
            return false;
        }
        return true;
    }
    if (!developmentBuild) {
        error = RELEASE_REFUSAL;
        return false;
    }
    if (args.Has(CATALOGUE_SOURCE_OPTION)) {
        std::error_code ec;
        const std::filesystem::path source = args.Get(CATALOGUE_SOURCE_OPTION);
        // categories.csv is the mark of a catalogue source folder. The error_code overload makes a
        // path that does not exist come out as false, so it gets the same message instead of an
        // exception.
        if (!std::filesystem::is_regular_file(source / "categories.csv", ec)) {
            error = "--catalogue-source " + source.string() + " is not a catalogue source folder (no categories.csv)";
            return false;
        }
    }
    // Replaces whatever first scene the arguments held.
    args.scene = CostumeItemMakerController::COSTUMEITEMMAKER_SCENE_NAME;
    args.developmentBuild = true;
    if (args.dataDir.empty()) {
        args.dataDir = MakeTemporaryDataFolder(error);
        // `error` was already filled in by MakeTemporaryDataFolder.
        if (args.dataDir.empty()) return false;
    }
    return true;
}

void AuthoringScenes::StartAuthoring(engine::App& app, const engine::LaunchArgs& args)
{
    if (!IsAuthoringRun(args)) return;
    Thimble::DebugManager::SetForceDebugMode(true);
    // The screen stack takes over the first scene (the launcher loads it directly): set it up before then,
    // with the loading overlay the screens expect.
    Kiln::View::Manager::SetLoadingSceneName(LoadingController::LOADING_SCENE_NAME);
    // Made absolute now, so a relative DIR keeps meaning the same folder even if the working
    // directory changes later.
    if (args.Has(CATALOGUE_SOURCE_OPTION)) CatalogueSourceFiles::SetFolder(std::filesystem::absolute(args.Get(CATALOGUE_SOURCE_OPTION)));
    // HasFolder is asked after SetFolder above, so the line tells the author at the start whether
    // saved positions will outlast the working copy.
    engine::Log::Info("Authoring with the data folder {0}{1}", app.config().dataDir.string(),
                      CatalogueSourceFiles::HasFolder() ? "" : " and no catalogue source (changes last until the next copy of the catalogue)");
}

} // namespace game
