/*
 * Keeps one catalogue service per running App, hosted by a component that opens it at start-up and
 * closes it at quit. Callers go through Service(), which makes sure the host exists, then that the
 * service is open, and hands out a raw pointer. Host, service and closed flag share one App slot,
 * and the flag makes the shutdown final for that run.
 */
#include "game/catalogue/GameDatabase.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjRef.h"
#include "engine/resources/ResourceStore.h"

#include <cassert>

namespace game {

namespace {

/// Per-run state of the catalogue facade (a slot of the running App).
struct GameDatabaseState {
    engine::ObjRef<GameDatabase> instance;
    // Sole owner of the service; pointers returned by Service() dangle once OnApplicationQuit
    // resets it.
    std::unique_ptr<DataService> service;
    /// Set once the application quit closed the service: it is not opened again this run.
    bool closed = false;
};

GameDatabaseState& State() { return engine::App::Current().Slot<GameDatabaseState>(); }

void OpenService(GameDatabaseState& state)
{
    // Does nothing when a service is already open, so both OnCreate and Service() can call it.
    if (!state.service && !state.closed) state.service = std::make_unique<DataService>(GameDatabase::databaseName);
}

} // namespace

void GameDatabase::RegisterTemplate()
{
    if (engine::ResourceStore::HasTemplate(TEMPLATE_PATH)) return;
    engine::ResourceStore::RegisterTemplate(TEMPLATE_PATH, [](engine::GameObject* parent) {
        engine::GameObject* host = engine::GameObject::Create("GameDatabase", parent);
        host->AddComponent<GameDatabase>();
        return host;
    });
}

GameDatabase* GameDatabase::Instance()
{
    GameDatabaseState& state = State();
    if (GameDatabase* current = state.instance.Get()) return current;
    RegisterTemplate();
    engine::GameObject* host = engine::App::Current().resources().Instantiate(TEMPLATE_PATH);
    GameDatabase* created = host ? host->GetComponent<GameDatabase>() : nullptr;
    assert(created && "GameDatabase::Instance: the template \"GameDatabase\" must hold a GameDatabase component");
    // OnCreate has normally run inside Instantiate; inside a scene build it runs after the builder returns,
    // so the instance is taken here as well.
    if (!state.instance) state.instance = created;
    return state.instance.Get();
}

DataService* GameDatabase::Service()
{
    assert(engine::App::TryCurrent() && "GameDatabase::Service needs a running App");
    GameDatabaseState& state = State();
    Instance();
    // Normally the host's OnCreate has already opened the service; this call covers a host whose
    // OnCreate has not run yet. After quit the closed flag blocks it, and null is returned below.
    OpenService(state);
    if (!state.service) engine::Log::Error("The catalogue is closed: the application has quit");
    return state.service.get();
}

std::unique_ptr<DataService> GameDatabase::GetDataServiceInEditMode()
{
    if (engine::App::TryCurrent()) engine::Log::Error("Do not call this in play mode");
    return std::make_unique<DataService>(databaseName);
}

void GameDatabase::ToConsole(std::string_view msg) { engine::Log::Info("{0}", msg); }

void GameDatabase::OnCreate()
{
    GameDatabaseState& state = State();
    if (GameDatabase* current = state.instance.Get(); current && current != this) {
        // The duplicate leaves before touching the shared state, so the first host stays
        // registered and its service stays open.
        engine::GameObject::Destroy(gameObject());
        return;
    }
    state.instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
    OpenService(state);
}

void GameDatabase::OnApplicationQuit()
{
    GameDatabaseState& state = State();
    // Only the registered host may close the service; a duplicate still awaiting destruction must
    // not.
    if (state.instance.Get() != this || !state.service) return;
    state.service->CloseConnection();
    state.service.reset();
    // Without this flag, a later Service() call would see the empty pointer and open the database
    // again.
    state.closed = true;
}

void GameDatabase::OnDestroy()
{
    if (engine::App* app = engine::App::TryCurrent()) {
        GameDatabaseState* state = app->FindSlot<GameDatabaseState>();
        // Cleared only by the registered host, so destroying a duplicate does not unregister the
        // real one.
        if (state && state->instance.Get() == this) state->instance.Reset();
    }
}

} // namespace game
