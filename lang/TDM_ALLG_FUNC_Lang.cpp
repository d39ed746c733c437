/*
 * Builds the module's table once, on the first call, and hands every caller the same instance.
 */
#include "lang/TDM_ALLG_FUNC_Lang.h"

namespace kestova::lang {

const TLangTable& TDM_ALLG_FUNC_Texts() {
    // The one id has all four translations, so none of its lookups needs the English fallback.
    static const TLangTable table(
        "TDM_ALLG_FUNC",
        {
            {"QX_FBConnect_1", "Verbindung zum Server Unterbrochen. Anwendung wird geschlossen.",
             "Connection to server interrupted. Application will be terminated..",
             "Соединение с сервером прервано. Приложение будет закрыто.",
             "Spojení se serverem bylo přerušeno. Aplikace bude ukončena."},
        });
    return table;
}

} // namespace kestova::lang
