#pragma once
#include "engine/core/Component.h"
#include "game/catalogue/DataService.h"

#include <memory>
#include <string_view>

namespace game {

/// The catalogue's host object: lives for the whole run (it survives scene loads), owns the one
/// DataService and closes it when the application quits. Created on first use from the resource template
/// "GameDatabase" (an object holding this component); a second host object destroys itself. Its state is
/// kept in the running App, so a new App starts with nothing open.
class GameDatabase final : public engine::Component {
public:
    static constexpr std::string_view databaseName = "database.db";
    /// Resource-template path of the host object.
    static constexpr std::string_view TEMPLATE_PATH = "GameDatabase";

    /// The open service. The first read creates the host object (Instance), whose start-up copies the
    /// catalogue if needed and opens it, so the first query of a run opens the database. Null only after
    /// the application quit closed it. Needs a running App. Main thread.
    static DataService* Service();
    /// The host object, created from the template "GameDatabase" when none exists. Never null.
    static GameDatabase* Instance();
    /// For authoring tools only: a second, independent service over "database.db". Logs the error
    /// "Do not call this in play mode" while a game runs (always, in this program: there is no edit mode
    /// without an App; the service still opens).
    static std::unique_ptr<DataService> GetDataServiceInEditMode();
    /// Writes `msg` to the log (information).
    static void ToConsole(std::string_view msg);

    /// Registers the template "GameDatabase" (idempotent; Instance does it when needed).
    static void RegisterTemplate();

protected:
    void OnCreate() override;            // host start-up: becomes the instance and opens the service
    void OnApplicationQuit() override;   // closes the connection
    void OnDestroy() override;
};

} // namespace game
