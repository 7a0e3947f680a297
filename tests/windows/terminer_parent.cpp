// Ends the process that started this one's parent by TerminateProcess, exit code 1, as
// "taskkill /F" and the Task Manager end a process: run by a scenario's SYSTEM command (its
// parent cmd.exe, whose parent is the run), the run ends by force in the middle of its scenario.
#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>

namespace {

// The id of the parent of process `id`, 0 when the system does not list it.
DWORD parent_de(DWORD id) {
  HANDLE liste = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (liste == INVALID_HANDLE_VALUE) return 0;
  PROCESSENTRY32 entree{};
  entree.dwSize = sizeof entree;
  DWORD parent = 0;
  for (BOOL encore = Process32First(liste, &entree); encore; encore = Process32Next(liste, &entree)) {
    if (entree.th32ProcessID == id) {
      parent = entree.th32ParentProcessID;
      break;
    }
  }
  CloseHandle(liste);
  return parent;
}

}  // namespace

int main() {
  DWORD interprete = parent_de(GetCurrentProcessId());
  DWORD run = interprete == 0 ? 0 : parent_de(interprete);
  HANDLE processus = run == 0 ? nullptr : OpenProcess(PROCESS_TERMINATE, FALSE, run);
  if (processus == nullptr || !TerminateProcess(processus, 1)) {
    std::fprintf(stderr, "terminer_parent : processus %lu non termine\n", static_cast<unsigned long>(run));
    return 1;
  }
  CloseHandle(processus);
  return 0;
}
