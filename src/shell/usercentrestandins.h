/*
 * Each page that implements a handle interface returns itself from widget() and only records what
 * it is asked to do: a URL, a call count, or a unit id and a filter. The record goes into a
 * private field that a plain getter reads back, so a caller's requests can be checked without any
 * page content. userSettingWidget and zamtoCommunicationwidget implement no handle and add only a
 * constructor and, for the first, its signal.
 */
#pragma once
#include "basewidget.h"
#include "usercentrepages.h"

// Empty pages standing in for the user-centre pages until that layer registers the real ones.
// Each carries the class name and the signals of the page it stands for.
namespace standin {

class userSettingWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit userSettingWidget(QWidget *parent = nullptr);
signals:
    void signal_logout();
};

class zamtoCommunicationwidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit zamtoCommunicationwidget(QWidget *parent = nullptr);
};

class zamtoStudyDataMainWidget : public BaseWidget, public ZoStudyDataPageHandle
{
    Q_OBJECT
public:
    explicit zamtoStudyDataMainWidget(QWidget *parent = nullptr);
    QWidget *widget() override { return this; }
    // loadUrl empties the stored URL, as clearPages does, so url() reads empty after either call;
    // only loadStudyData sets a value.
    void loadUrl() override { m_url.clear(); }
    void loadStudyData(const QString url) override { m_url = url; }
    void clearPages() override { m_url.clear(); }
    QString url() const { return m_url; }
signals:
    void signal_recvMessageFromHtml(QString text);

private:
    QString m_url;
};

class zamtoUserTeacherClassWidget : public BaseWidget, public ZoTeacherClassPageHandle
{
    Q_OBJECT
public:
    explicit zamtoUserTeacherClassWidget(QWidget *parent = nullptr);
    QWidget *widget() override { return this; }
    // Counts calls: two requests give a count of 2, and clearClasses puts it back to 0.
    void requestClassList() override { ++m_requests; }
    void clearClasses() override { m_requests = 0; }
    int requestCount() const { return m_requests; }

private:
    int m_requests = 0;
};

class ZamtoTaskListWidget : public BaseWidget, public ZoTaskListPageHandle
{
    Q_OBJECT
public:
    explicit ZamtoTaskListWidget(QWidget *parent = nullptr);
    QWidget *widget() override { return this; }
    // Only increments; nothing in this class resets the count.
    void refreshTaskList() override { ++m_refreshes; }
    int refreshCount() const { return m_refreshes; }

private:
    int m_refreshes = 0;
};

class DigitalPortfolioWidget : public BaseWidget, public ZoPortfolioPageHandle
{
    Q_OBJECT
public:
    explicit DigitalPortfolioWidget(QWidget *parent = nullptr);
    QWidget *widget() override { return this; }
    // Each setter keeps only the latest value; a later call overwrites the earlier one.
    void setUnitId(QString id) override { m_unitId = id; }
    void requestPortfolio(QString partFilter) override { m_partFilter = partFilter; }
    QString unitId() const { return m_unitId; }
    QString partFilter() const { return m_partFilter; }
signals:
    void signal_digitalPortfolioReturn();

private:
    QString m_unitId;
    QString m_partFilter;
};

} // namespace standin
