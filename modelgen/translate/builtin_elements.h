// The fixed elements every generated model carries whatever the chart holds: the built-in
// entity, the exit locations with their processing and closing arrival, the built-in variables,
// attributes, arrays and macros with the scenarios, and the chart's own variables and
// attributes. The generated logic, the scoreboard and the built-in subroutines refer to them by
// name and number, so creation order is part of the model file's contract.
#pragma once

#include <cstdint>
#include <vector>

class GENERAL_OPTIONS;
class MODEL;
class TRANS_COMMON;

namespace builtin_elements {

// "Entity_", entity number 1, with every graphic 1..graphicCount of the run; the pictures above
// 20 come from the run's new library entries in order.
void CreateBuiltInEntity(TRANS_COMMON& common, std::int32_t graphicCount);
// "_Exit_Route_" and "_Final_Exit_", their three processes and routings, and the one arrival
// of "Entity_" at the end of warm-up plus run.
void CreateExitElements(TRANS_COMMON& common, GENERAL_OPTIONS& options);
void CreateBuiltInVariables(MODEL& model);
// subchartIndexes: the index of every subchart of the run's table, in table order.
void CreateBuiltInAttributes(MODEL& model, const std::vector<int>& subchartIndexes);
// Sized from the model's entity, location and resource counts and the run's order signals.
void CreateBuiltInArrays(TRANS_COMMON& common);
void CreateBuiltInMacros(TRANS_COMMON& common, const GENERAL_OPTIONS& options);
// The chart's own variables and attributes whose names the model does not hold yet.
void AddChartVariables(MODEL& model, const GENERAL_OPTIONS& options);
void AddChartAttributes(MODEL& model, const GENERAL_OPTIONS& options);

}  // namespace builtin_elements
