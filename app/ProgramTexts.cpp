/*
 * Gathers the language tables of the program's windows and modules into one list of pointers. Each
 * entry comes from its module's accessor, so calling this function calls every accessor listed.
 * The list runs from the general functions and data module through administration, the shell,
 * scheduler, agenda and appointments to the patient windows.
 */
#include "app/ProgramTexts.h"

#include "admin/VEL_SettingsHolidays_Lang.h"
#include "admin/VEL_SettingsTreatments_Lang.h"
#include "admin/VEL_SettingsWorkingTimes_Lang.h"
#include "admin/VEL_SchedulerSettings_Lang.h"
#include "admin/VEL_SettingsCalendars_Lang.h"
#include "admin/VEL_SettingsUsers_Lang.h"
#include "admin/VEL_UserKalender_Lang.h"
#include "admin/VEL_User_Lang.h"
#include "agenda/SchedulerControl_Lang.h"
#include "app/MainForm_Lang.h"
#include "app/VEL_Login_Lang.h"
#include "appointments/VEL_EventEdit_Lang.h"
#include "appointments/VEL_EventRequestForm_Lang.h"
#include "appointments/VEL_WaitingroomForm_Lang.h"
#include "data/InputTexts.h"
#include "data/VEL_DataModul_Lang.h"
#include "lang/TDM_ALLG_FUNC_Lang.h"
#include "patients/VEL_PatientList_Lang.h"
#include "patients/VEL_PatientManager_Lang.h"
#include "patients/VEL_PatientSearch_Lang.h"
#include "scheduler/VEL_Dayinfo_Lang.h"
#include "scheduler/VEL_EventList_Lang.h"
#include "scheduler/VEL_Scheduler_Lang.h"
#include "scheduler/VEL_Terminkonflikte_Lang.h"
#include "ui/UiTexts.h"
#include "ui/VEL_Info_Lang.h"

namespace kestova::app {

// Returns a new vector on each call, holding the tables in the order listed below.
std::vector<const lang::TLangTable*> ProgramTextTables() {
    return {
        &lang::TDM_ALLG_FUNC_Texts(),
        &data::TDM_Texts(),
        &data::DataInput_Texts(),
        &ui::UiTexts(),
        &ui::VELInfo_Texts(),
        &admin::TVELUser_Texts(),
        &admin::TVELUserEdit_Texts(),
        &admin::TVELUserPassword_Texts(),
        &admin::TVELUserKalender_Texts(),
        &admin::TVELSettingsWorkingTimes_Texts(),
        &admin::TVELSettingsTreatments_Texts(),
        &admin::TVELSettingsHolidays_Texts(),
        &admin::TVELSchedulerSettings_Texts(),
        &admin::TVELSettingsCalendars_Texts(),
        &admin::TVELSettingsUsers_Texts(),
        &MainForm_Texts(),
        &VEL_Login_Texts(),
        &scheduler::TVELScheduler_Texts(),
        &scheduler::TVELTerminkonflikte_Texts(),
        &scheduler::TVELDayinfo_Texts(),
        &scheduler::TVELEventList_Texts(),
        &agenda::TSchedulerControl_Texts(),
        &appointments::TVELEventEdit_Texts(),
        &appointments::TVELWaitingroomFM_Texts(),
        &appointments::TVELEventRequestFM_Texts(),
        &patients::TPatientSearch_Texts(),
        &patients::TVELPatientManager_Texts(),
        &patients::TVELPatientList_Texts(),
    };
}

} // namespace kestova::app
