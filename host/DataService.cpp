#include "host/DataService.h"
#include "host/Error.h"
#include "host/Localize.h"

namespace host {

void XferUpdate::BeginPreview(const QString &props)
{
    Q_UNUSED(props);
    throw Error(ErrService, LocalizeText(QStringLiteral("工资数据服务不能试运行引入。")), ProgIdXferUpdate);
}

} // namespace host
