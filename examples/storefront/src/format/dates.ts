const day = new Intl.DateTimeFormat("en-US", { weekday: "short", month: "short", day: "numeric" });

export function formatDate(date: Date): string {
  return day.format(date);
}

export function formatDeliveryWindow(from: Date, days: number): string {
  const last = addDays(from, days);
  return days <= 1 ? formatDate(last) : `${formatDate(addDays(from, 1))} – ${formatDate(last)}`;
}

function addDays(date: Date, days: number): Date {
  const next = new Date(date);
  next.setDate(next.getDate() + days);
  return next;
}
