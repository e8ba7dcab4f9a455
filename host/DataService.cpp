/*
 * Gives XferUpdate's default BeginPreview, which refuses a preview by raising a service error.
 */
#include "host/DataService.h"
#include "host/Error.h"
#include "host/Localize.h"

namespace host {

void XferUpdate::BeginPreview(const QString &props)
{
    Q_UNUSED(props);
    throw Error(ErrService, LocalizeText(QT_TRANSLATE_NOOP("ntv", "工资数据服务不能试运行引入。")), ProgIdXferUpdate);
}

} // namespace host
