#pragma once

#include <QQuickView>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace kovena {

class ResourceTable;

/** The main window's fixed settings. */
struct MainWindowSettings {
    static constexpr int width = 1280;
    static constexpr int height = 840;
    static constexpr int minimumWidth = 1040;
    static constexpr int minimumHeight = 680;
    static constexpr QRgb background = 0xFF07080C;
};

/**
 * Opens the one main window and loads the built-in interface into it. The window is shown
 * with its own dark background first, so nothing white ever flashes before the interface draws.
 */
class ApplicationHost
{
public:
    explicit ApplicationHost(const ResourceTable &table);
    ~ApplicationHost();

    /** Creates and shows the main window (label "main"), centred, with the resource image providers. */
    QQuickView &createMainWindow();
    [[nodiscard]] QQuickView *mainWindow() const { return m_window.get(); }

    /** Loads the interface into the main window; the description of the failure when it cannot. */
    [[nodiscard]] std::optional<QString> load(const QUrl &interface);
    /** Drops the loaded interface with all its state and loads it again from the start. */
    std::optional<QString> reload();

    /**
     * Lets web windows be made later in this process: to be called before the application
     * object exists. It costs nothing like loading the web engine, which waits for the first
     * web window.
     */
    static void prepareForWebWindows();

    /**
     * Has the C library give every large block back to the system when it is freed. By default
     * glibc raises that bound to the largest block freed so far; once a conversation's photo texts
     * are freed after parsing, the pictures decoded while scrolling would stay with the process.
     */
    static void returnLargeBlocks();

    /** The application icon group, from the icon images built into the executable. */
    [[nodiscard]] static QIcon applicationIcon();
    /**
     * Has Qt's own dialogs and messages (the file picker's buttons and columns) speak Russian,
     * as the interface does, from Qt's translations where they are installed; tells whether they were.
     */
    static bool installQtTranslations();

private:
    const ResourceTable &m_table;
    std::unique_ptr<QQuickView> m_window;
    QUrl m_interface;
};

} // namespace kovena
