import QtWebEngine

// The one profile of the web windows. Cookies, session ones included, and storage are kept on
// disk, so a sign-in on a page outlives the run; the HTTP cache stays in memory, so nothing
// else is written. The host sets where the data lives.
WebEngineProfile {
    storageName: "web"
    offTheRecord: false
    httpCacheType: WebEngineProfile.MemoryHttpCache
    persistentCookiesPolicy: WebEngineProfile.ForcePersistentCookies
}
