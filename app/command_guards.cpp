/*
 * Wraps the simulation and menu work in catch blocks that decide which errors travel on and which
 * end in a message. The inner guard lets the specific translator and chart errors through, so that
 * an outer guard around it can report them.
 */
#include "app/command_guards.h"

#include "chart/chart_exceptions.h"
#include "modelgen/model/model_exceptions.h"
#include "modelgen/translate/translator.h"
#include "platform/services/app_services.h"
#include "platform/cfile.h"

namespace {

void Tell(const char* text) { tv::Services().HostMessageBox(text, tv::mb::kOk, kHostCaption); }

}  // namespace

void GuardSimulation(const std::function<void()>& simulate,
                     const std::function<void(std::uint32_t symbolId)>& selectShape) {
    // The order of the handlers matters: the first that matches wins, so the rethrows have to
    // stand before the one for xChartBase, which would otherwise take the chart errors derived
    // from it.
    try {
        simulate();
    } catch (const xTransUser&) {
        throw;
    } catch (const xTransInternal&) {
        throw;
    } catch (const xTransAssert&) {
        throw;
    } catch (const xChartUser&) {
        throw;
    } catch (const xChartInternal&) {
        throw;
    } catch (const xChartBase& error) {
        if (error.symbol) selectShape(error.symbolId);
    }
}

void GuardSimulateCommand(const std::function<void()>& work) {
    try {
        work();
    } catch (const xCString& error) {
        Tell(error.text);
    } catch (CFileException* error) {
        error->Delete();
        Tell("Unable to simulate chart because of error.");
    } catch (...) {
        Tell("Unable to simulate chart because of error.");
    }
}

void GuardMenuCommand(const std::function<void()>& work) {
    try {
        work();
    } catch (const xChartBase& error) {
        error.Report();
    } catch (CFileException* error) {
        // The report reads the exception object, so it has to come before the delete.
        tv::Services().ReportFileException(*error);
        error->Delete();
    } catch (...) {
        Tell("Unable to execute menu command.\nPlease try again.");
    }
}
