// The one entry into model generation: the chart translated into its model and the model file
// written. Every failure leaves no model behind (the chart's model is null again); chart errors
// are shown to the user once and passed on.
#pragma once

class CHART;

void GenerateModel(CHART& chart);
