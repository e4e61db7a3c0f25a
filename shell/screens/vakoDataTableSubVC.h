#pragma once

#include "PlaceholderScreen.h"

class MainFrameServices;

// One searchable list for the station weather (table 0), station-manager contacts (1) or airport maps (2).
class vakoDataTableSubVC : public PlaceholderScreen
{
    Q_OBJECT

public:
    explicit vakoDataTableSubVC(const QString &nibName = QStringLiteral("DataTable_iPad"), QObject *parent = nullptr);

    void setDelegateObj(MainFrameServices *mainFrame) { m_delegate = mainFrame; }
    MainFrameServices *delegateObj() const { return m_delegate; }
    void setTableName(int table) { m_tableName = table; }
    int tableName() const { return m_tableName; }
    void refresh() {}

private:
    MainFrameServices *m_delegate = nullptr;
    int m_tableName = 0;
};
