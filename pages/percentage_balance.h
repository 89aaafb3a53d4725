// The two-way balance of the percentage page: when exactly two percentage routings leave a node,
// a share typed into one leaves the rest of 100 to the other.
#pragma once

class PERCENT_RTG;

// After the routing's share was edited: when its start node is found, exactly two percentage
// routings leave that node, and the share read from the start of the text lies from 0 to 100,
// the other routing gets 100 minus it (written shortest, as "%g" does) unless it already holds
// that number. The other routing, when it was changed; else null. The same in any locale.
PERCENT_RTG* BalancePercentage(PERCENT_RTG& routing);
