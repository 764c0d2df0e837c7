// The current-computer page: the computer's adapters in cmbCards and the
// chosen adapter's address, mask, gateway and name servers.
#include "ui/advanced/TfrmDevFinder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

void TfrmDevFinder::fillCards(const QList<AdapterRecord> &cards)
{
    m_Cards = cards;
    cmbCards->clear();
    for (int i = 0; i < m_Cards.size(); ++i)
        cmbCards->addItem(m_Cards[i].description, i);
    cmbCards->setCurrentIndex(m_Cards.isEmpty() ? -1 : 0);
    cmbCardsChange();
}

void TfrmDevFinder::cmbCardsChange()
{
    const int i = cmbCards->currentIndex();
    const bool chosen = i >= 0 && i < m_Cards.size();
    const AdapterRecord card = chosen ? m_Cards[i] : AdapterRecord{};
    edCurIP->setText(card.ip);
    edCurSubmask->setText(card.mask);
    edCurGate->setText(card.gateway);
    edCurDNS->setText(card.dns1);
    edCurDNS2->setText(card.dns2);
    btnFill->setEnabled(!edCurIP->text().isEmpty());
}
